#pragma once

#include "platform/physics/CollisionWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WeakRef.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Platform::Physics {

class Collider;

struct RaycastHit {
    Vector3 Point{0.0f};
    // Unit surface normal, facing the ray.
    Vector3 Normal{0.0f};
    float Distance = 0.0f;
    Physics::Collider* Collider = nullptr;

    Scene::GameObject& GameObject() const;
};

// Binds one Scene to one CollisionWorld: every collider of the scene that is active and enabled has a
// body here, and the queries answer with colliders.
//
// The composition root makes it next to its scene, after it, and lets it go before the scene; code that
// asks questions gets it passed in, and colliders find it through PhysicsWorld::Of(scene). One world per
// scene: a second one for the same scene logs an error and stays empty.
//
// Bodies catch up with their objects (pose, scale, layer, trigger flag, shape) before every query and
// before the trigger step. Only colliders that changed since the last sync are looked at: their
// transforms tell them when they move, and each is compared against what its body was last given. A
// collider whose object is being destroyed is out of every answer at once (its body goes when it is
// disabled, at the latest at the end of the frame). The Collider pointers handed out stay valid until the end
// of the frame; keep Handle() for longer. Main thread only.
class PhysicsWorld {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene::Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The scene's colliders are let go (they get no body until another world is made).
    ~PhysicsWorld();

    // The world made for `scene`; nullptr when there is none.
    static PhysicsWorld* Of(const Scene::Scene& scene);

    Scene::Scene& GetScene() const { return _scene; }
    // Colliders registered now, with or without an accepted body.
    std::size_t ColliderCount() const { return _colliders.size(); }

    // Every collider the ray crosses, nearest first (see CollisionWorld::RaycastAll).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Unlimited,
                                       LayerMask layerMask = Layers::DefaultRaycast,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = Unlimited,
                                      LayerMask layerMask = Layers::DefaultRaycast,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest hit of a ray straight down on the mask's layers, the same as Raycast gives. While the
    // origin stays over the body the last ray hit, and that body was the only one of the layers there
    // and none of them has changed since, only that body is tested.
    std::optional<RaycastHit> RaycastDown(const Vector3& origin, LayerMask layerMask, DownwardRayHint& hint);
    // Colliders whose shape intersects the box, in the order they got their bodies.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Scene::IdentityRotation,
                                      LayerMask layerMask = Layers::All,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    // Brings every body up to date; the queries and the trigger step do it themselves. Costs nothing
    // when nothing changed.
    void Sync();
    // Finds the pairs that began to overlap since the last step (at least one of them a trigger, on two
    // different objects) and tells both objects' components through OnTriggerEnter. A collider that is
    // destroyed or disabled by an earlier handler is not reported any more. The scene runs it in
    // FramePhase::Triggers.
    void StepTriggers();

private:
    friend class Collider;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void QueueSync(Collider& collider);
    // Drops the body of a collider being destroyed, or brings it up to date.
    void Visit(Collider& collider);
    void SyncOne(Collider& collider);
    void MakeBody(Collider& collider, const Pose& pose);
    void Reshape(Collider& collider);
    void DropBody(Collider& collider);
    // The collider behind a body, or nullptr when the body is gone or its collider is being destroyed.
    Collider* ColliderOf(BodyHandle body) const;
    std::vector<RaycastHit> ToHits(const std::vector<RayHit>& hits) const;
    bool Reportable(const Scene::WeakRef<Collider>& collider) const;
    void Deliver(const Scene::WeakRef<Collider>& to, const Scene::WeakRef<Collider>& other) const;

    Scene::Scene& _scene;
    CollisionWorld _world;
    std::vector<Scene::WeakRef<Collider>> _colliders;
    // Colliders that changed since the last sync, each once, and the ones being visited by their slots
    // (a list kept for its storage).
    std::vector<Collider*> _changed;
    std::vector<std::pair<std::size_t, Collider*>> _visiting;
    // Colliders whose shapes follow data they don't own: asked at every sync.
    std::vector<Scene::WeakRef<Collider>> _followers;
    Scene::Scene::HookId _hook = 0;
    bool _installed = false;
};

} // namespace Platform::Physics
