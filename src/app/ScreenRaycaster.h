#pragma once

#include "core/controller/IScreenRaycaster.h"

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Base {

// Casts the main camera's ray through a point of the window (pixels, y down from the top, as the input
// source reports taps) into the scene's physics world. Nothing without a camera or a physics world.
class ScreenRaycaster final : public IScreenRaycaster {
public:
    explicit ScreenRaycaster(const Platform::Scene::Scene& scene) : _scene(scene) {}

    std::vector<Platform::Physics::RaycastHit>
    RaycastAll(const Platform::Scene::Vector3& screenPoint) override;

private:
    const Platform::Scene::Scene& _scene;
};

} // namespace TuvraClient::Base
