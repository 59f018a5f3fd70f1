#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/WeakRef.h"

#include <string>

namespace Platform::Scene {
class Camera;
}

namespace Environment::Weather {

// Keeps its object facing the main camera every frame: with LockUpAxis only by turning about the
// vertical axis (heading = the camera's + 180, its own tilt kept), otherwise by looking straight at it.
class BillboardScript : public Platform::Scene::Component {
public:
    bool LockUpAxis = true;

    std::string TypeName() const override { return "BillboardScript"; }

protected:
    // Takes the main camera of the moment; without one the object stays as it is.
    void Start() override;
    void Update() override;

private:
    Platform::Scene::WeakRef<Platform::Scene::Camera> _camera;
};

} // namespace Environment::Weather
