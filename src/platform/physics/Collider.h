#pragma once

#include "platform/physics/CollisionTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <cstddef>
#include <string_view>

namespace Platform::Scene {
class TemplateFields;
}

namespace Platform::Physics {

class PhysicsWorld;

// The part of an object the collision world sees. While the collider is active and enabled and its
// scene has a PhysicsWorld, that world holds a body for it which follows the object: its world position
// (offset by Center, given in the object's local space), world rotation, lossy scale, layer and the
// IsTrigger flag. The body catches up with changes at the next query or trigger step; the collider tells
// its world what changed (it hears its transform move), so a collider that stays put costs nothing.
//
// BoxCollider, SphereCollider, CapsuleCollider and MeshCollider give the shape.
class Collider : public Scene::Component, private Scene::Transform::ChangeListener {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The world holding this collider; nullptr while it is not active and enabled, or its scene has none.
    PhysicsWorld* World() const { return _world; }
    // False while registered with a shape the world refused (a logged error says why).
    bool HasBody() const { return _body.IsValid(); }

    // Where its body belongs now.
    Pose WorldPose() const;

protected:
    // The shape in the object's own units; the world applies the object's scale.
    virtual Shape LocalShape() = 0;
    // Asked at every sync by shapes made from data the collider does not own.
    virtual bool ShapeOutdated() const { return false; }
    // True for shapes that ShapeOutdated() must be asked about at every sync.
    virtual bool FollowsOutsideData() const { return false; }
    // Called by the shape setters: the body takes the new shape at the next sync.
    void ShapeChanged();

    // Reads "center" and "trigger", the fields every collider type has.
    void ReadCommonFields(const Scene::TemplateFields& fields);
    // Template reads of sizes, which must not be negative.
    static float ReadLength(const Scene::TemplateFields& fields, std::string_view key, float fallback);
    static Vector3 ReadExtents(const Scene::TemplateFields& fields, std::string_view key,
                               const Vector3& fallback);

    // Registration with the world; final so that no subclass can leave a stale body behind.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    void OnTransformChanged(Scene::Transform& transform) override;
    // Puts the collider on its world's list of colliders to bring up to date.
    void NeedsSync();

    Vector3 _center{0.0f};
    bool _isTrigger = false;

    // Kept by the PhysicsWorld: where the collider sits in its list, and what the body was last given.
    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0;
    BodyHandle _body;
    Pose _syncedPose;
    int _syncedLayer = 0;
    bool _syncedTrigger = false;
    bool _shapeDirty = false;
    bool _shapeRefused = false;
    // On the world's list of colliders to bring up to date.
    bool _syncQueued = false;
};

} // namespace Platform::Physics
