#pragma once

#include "platform/physics/Shape.h"

#include <compare>
#include <cstdint>

namespace Platform::Physics {

// Bit masks of layers: bit n selects layer n (0..31).
using LayerMask = std::uint32_t;

namespace Layers {
inline constexpr int Count = 32;
inline constexpr int IgnoreRaycast = 2;
inline constexpr LayerMask All = 0xFFFFFFFFu;
// What a ray sees unless told otherwise: everything but the ignore-raycast layer.
inline constexpr LayerMask DefaultRaycast = All & ~(LayerMask{1} << IgnoreRaycast);

constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << layer;
}
constexpr bool IsValid(int layer) {
    return layer >= 0 && layer < Count;
}
} // namespace Layers

// Whether a query reports trigger bodies.
enum class QueryTriggers { Ignore, Collide };

// Names one body of a CollisionWorld. A removed body's handle stays invalid even when its slot is
// reused, so stale handles are refused instead of reaching another body.
struct BodyHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    bool IsValid() const { return Generation != 0; }
    friend auto operator<=>(const BodyHandle&, const BodyHandle&) = default;
};

// What a caller that casts straight down from about the same place again and again (a walking
// character over the ground) keeps between its rays: the body hit last, and whether it was the only
// body of the layers under or over its own bounds at the layers' version of then.
struct DownwardRayHint {
    BodyHandle Body;
    std::uint64_t Version = 0;
    bool Alone = false;
};

// Where a body is: world position and rotation, and the world scale that sizes its shape.
struct Pose {
    Vector3 Position{0.0f};
    Quaternion Rotation = Scene::IdentityRotation;
    Vector3 Scale{1.0f};

    friend bool operator==(const Pose&, const Pose&) = default;
};

struct BodyDesc {
    Physics::Shape Shape;
    Physics::Pose Pose;
    int Layer = 0;
    bool IsTrigger = false;
    // Handed back with query results; the world never looks at it.
    void* UserData = nullptr;
    // Bodies of one nonzero owner never make a trigger pair: the colliders of one object overlap by make.
    std::uint64_t Owner = 0;
};

struct RayHit {
    Vector3 Point{0.0f};
    // Unit surface normal, facing the ray.
    Vector3 Normal{0.0f};
    // From the ray origin along its (normalised) direction.
    float Distance = 0.0f;
    BodyHandle Body;
    void* UserData = nullptr;
};

// Two bodies that began to overlap; First < Second.
struct TriggerPair {
    BodyHandle First;
    BodyHandle Second;

    friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

} // namespace Platform::Physics
