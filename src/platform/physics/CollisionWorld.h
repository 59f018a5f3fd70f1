#pragma once

#include "platform/physics/CollisionTypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::Physics {

// A world of static collision bodies and the questions asked of it: rays, box overlaps and trigger
// contacts. Nothing moves by itself; bodies are where they were last put. Main thread only.
//
// Bad input (a layer outside 0..31, a non-finite pose or size, a malformed mesh, a stale handle) is
// refused with an engine log line; nothing in the world changes then.
class CollisionWorld {
public:
    // Rays longer than this are cut to it, so "unlimited" rays keep a usable precision.
    static constexpr float MaxRayDistance = 1.0e7f;

    CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;
    ~CollisionWorld();

    // An invalid handle when the description is refused.
    BodyHandle Add(const BodyDesc& desc);
    // False for a handle that names no body.
    bool Remove(BodyHandle body);
    bool Contains(BodyHandle body) const;
    std::size_t BodyCount() const;

    bool SetPose(BodyHandle body, const Pose& pose);
    bool SetShape(BodyHandle body, const Shape& shape);
    bool SetLayer(BodyHandle body, int layer);
    bool SetTrigger(BodyHandle body, bool isTrigger);
    // nullptr for a handle that names no body.
    void* UserData(BodyHandle body) const;

    // Every body the ray crosses within maxDistance, one hit per body (its nearest), nearest first;
    // bodies at equal distance come in the order they were added. A ray that starts inside a box,
    // sphere or capsule does not report it (it sees surfaces from outside); mesh triangles are surfaces
    // from both sides. A zero direction or a negative distance finds nothing.
    std::vector<RayHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   LayerMask layerMask = Layers::DefaultRaycast,
                                   QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  LayerMask layerMask = Layers::DefaultRaycast,
                                  QueryTriggers triggers = QueryTriggers::Ignore) const;

    // A number that changes whenever a body on one of the mask's layers is added, removed, moved,
    // reshaped, moved to or from the layers, or made a trigger or not.
    std::uint64_t LayersVersion(LayerMask layerMask) const;
    // Whether `body` is the only body on the mask's layers whose bounds reach into its column: the
    // column of infinite height over its own bounds, a quarter unit in from their sides. False for a
    // handle that names no body.
    bool AloneInColumn(BodyHandle body, LayerMask layerMask) const;
    // Whether the point lies in the body's column.
    bool InColumn(BodyHandle body, const Vector3& point) const;
    // The ray of Raycast against one body only.
    std::optional<RayHit> RaycastBody(BodyHandle body, const Vector3& origin, const Vector3& direction,
                                      float maxDistance) const;

    // Bodies whose shape really intersects the box (not only its bounding box); bodies that only touch
    // it are left out. In the order the bodies were added. Triggers are included unless told otherwise:
    // this asks what occupies a volume, not what a ray would see.
    std::vector<BodyHandle> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                       const Quaternion& rotation = Scene::IdentityRotation,
                                       LayerMask layerMask = Layers::All,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;

    // Finds the pairs overlapping now with at least one trigger in them, on any layers, and returns the
    // ones that did not overlap at the previous call, in sorted order. A pair that stays overlapping is
    // returned once; one that separates and overlaps again is returned again. Removing a body forgets
    // its pairs.
    std::vector<TriggerPair> StepTriggers();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Physics
