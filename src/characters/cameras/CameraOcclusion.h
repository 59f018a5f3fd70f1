#pragma once

#include "platform/scene/Math.h"

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Gameplay {

// Keeps a camera that orbits a pivot out of walls: when a building, the ground or a mountain stands
// between the pivot and where the camera wants to be, the camera comes forward to just in front of it.
// Characters, trees and rocks (everything a walker treats as an obstacle) are looked past, so that a
// passer-by or a trunk does not make the view jump.
class CameraOcclusion {
public:
    // How far in front of the blocking surface the camera stops, so that its near plane stays clear.
    static constexpr float SurfaceMargin = 0.6f;
    // The camera never comes closer to the pivot than this.
    static constexpr float MinDistance = 0.8f;

    explicit CameraOcclusion(const Platform::Scene::Scene& scene) : _scene(scene) {}

    // Where the camera may stand on the way from `pivot` to `wanted`: `wanted` itself when nothing
    // blocks the view (or the scene has no physics).
    Platform::Scene::Vector3 Clip(const Platform::Scene::Vector3& pivot,
                                  const Platform::Scene::Vector3& wanted) const;

private:
    const Platform::Scene::Scene& _scene;
};

} // namespace TuvraClient::Gameplay
