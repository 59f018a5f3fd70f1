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
    const Platform::Scene::Vector3 own = self.EulerAngles();
    self.SetEulerAngles({own.x, eye.EulerAngles().y + 180.0f, own.z});
}

} // namespace Environment::Weather
