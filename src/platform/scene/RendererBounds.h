#pragma once

#include "platform/scene/Math.h"

namespace Platform::Scene {

class MeshRenderer;

// A box aligned with the world axes.
struct WorldBounds {
    Vector3 Centre{0.0f};
    // Full extent along x, y and z.
    Vector3 Size{0.0f};
};

// The world-aligned box around what `renderer` draws: its object's mesh, with the object's world
// position, rotation and scale. An object without a mesh gives an empty box at its position.
WorldBounds BoundsOf(const MeshRenderer& renderer);

} // namespace Platform::Scene
