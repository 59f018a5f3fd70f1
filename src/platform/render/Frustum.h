#pragma once

#include "platform/scene/Math.h"

#include <array>

namespace Platform::Render {

// An axis-aligned box in world space: where a drawn mesh can be.
struct WorldBox {
    Scene::Vector3 Centre{0.0f};
    // Half the size along each world axis.
    Scene::Vector3 Extents{0.0f};

    // The box around the unit box centred on the origin (what every primitive fills) under `model`.
    static WorldBox AroundUnitBox(const Scene::Matrix4& model);
};

// The six planes of what a view-projection sees, for deciding what need not be drawn.
class Frustum {
public:
    // From a view-projection with GL clip depth -1..1.
    explicit Frustum(const Scene::Matrix4& viewProjection);

    // False only when the box is wholly outside one of the planes; a box near a corner may be kept
    // though it is not seen, which costs a draw but never loses one.
    bool MayContain(const WorldBox& box) const;

private:
    // (a, b, c, d): a point is inside when a x + b y + c z + d >= 0.
    std::array<Scene::Vector4, 6> _planes;
};

} // namespace Platform::Render
