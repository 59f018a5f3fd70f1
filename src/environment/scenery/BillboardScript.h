#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/WeakRef.h"

#include <cstdint>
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
    // What the last turn was made for: while the camera keeps its heading and nothing else moved the
    // object (or its parents), turning again would give the same rotation, so it is skipped.
    float _turnedForHeading = -1.0f;
    std::uint64_t _turnedSerial = 0;
};

} // namespace Environment::Weather
