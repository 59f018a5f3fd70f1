#include "platform/scene/Camera.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform::Scene {

Camera* Camera::Main(const Scene& scene) {
    const std::vector<Camera*>& cameras = scene.RoleList<Camera>();
    auto active = [](const Camera& camera) { return camera.IsActiveAndEnabled(); };
    auto tagged = [](const Camera& camera) {
        return camera.IsActiveAndEnabled() && camera.gameObject().CompareTag(MainCameraTag);
    };
    if (Camera* main = FirstInObjectOrder(cameras, tagged)) {
        return main;
    }
    return FirstInObjectOrder(cameras, active);
}

void Camera::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("Camera", [](GameObject& object, const TemplateFields& fields) {
        const float fieldOfView = fields.Float("fieldOfView", 60.0f);
        if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
            fields.Fail("fieldOfView", "expected degrees between 0 and 180");
        }
        const float nearClip = fields.Float("near", 0.3f);
        const float farClip = fields.Float("far", 1000.0f);
        if (!(nearClip > 0.0f)) {
            fields.Fail("near", "expected a positive distance");
        }
        if (!(farClip > nearClip)) {
            fields.Fail("far", "expected a distance beyond near");
        }
        auto& camera = object.AddComponent<Camera>();
        camera.FieldOfView = fieldOfView;
        camera.NearClip = nearClip;
        camera.FarClip = farClip;
    });
}

} // namespace Platform::Scene
