#pragma once

#include "core/controller/IScreenRaycaster.h"

namespace Platform::Scene {
class Scene;
}
namespace TuvraClient::Gameplay {
class OrbitCamera;
}

namespace TuvraClient::Base {

// Casts the orbit camera's ray through a point of the screen (pixels, y down from the top, as the input
// source reports taps) into the scene's physics world. Nothing without a physics world.
class ScreenRaycaster final : public IScreenRaycaster {
public:
    ScreenRaycaster(const Gameplay::OrbitCamera& camera, const Platform::Scene::Scene& scene)
        : _camera(camera), _scene(scene) {}

    std::vector<Platform::Physics::RaycastHit>
    RaycastAll(const Platform::Scene::Vector3& screenPoint) override;

private:
    const Gameplay::OrbitCamera& _camera;
    const Platform::Scene::Scene& _scene;
};

} // namespace TuvraClient::Base
