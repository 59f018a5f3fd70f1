/*
 * Turns the object towards a camera that is looked up once, at the start, and held weakly, so the
 * object simply stops turning when that camera is gone. The upright mode remembers its last turn
 * to avoid repeating it; the free mode turns on every update.
 */
#include "environment/scenery/BillboardScript.h"

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Environment::Weather {

void BillboardScript::Start() {
    if (Platform::Scene::Camera* camera = Platform::Scene::Camera::Main(gameObject().GetScene())) {
        _camera = Platform::Scene::MakeWeak(*camera);
    }
}

void BillboardScript::Update() {
    const Platform::Scene::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    Platform::Scene::Transform& self = transform();
    const Platform::Scene::Transform& eye = camera->transform();
    if (!LockUpAxis) {
        self.LookAt(eye.Position());
        return;
    }
    const float heading = eye.EulerAngles().y;
    if (heading == _turnedForHeading && self.ChangeSerial() == _turnedSerial) {
        return;
    }
    const Platform::Scene::Vector3 own = self.EulerAngles();
    // A camera heading of 30 gives the object 210, so the two face opposite ways.
    self.SetEulerAngles({own.x, heading + 180.0f, own.z});
    _turnedForHeading = heading;
    // Read after the turn, because the turn itself changes the serial; an earlier value would
    // never match.
    _turnedSerial = self.ChangeSerial();
}

} // namespace Environment::Weather
