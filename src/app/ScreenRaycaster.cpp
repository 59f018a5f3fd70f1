#include "app/ScreenRaycaster.h"

#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <glm/matrix.hpp>

namespace TuvraClient::Base {
namespace {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;
using Platform::Scene::Vector4;

// Every canvas is told the window's size; before that the window counts as the canvas reference size.
Vector2 WindowSize(const Platform::Scene::Scene& scene) {
    for (const auto* root : scene.RootObjects()) {
        if (const auto* canvas = root->GetComponent<Platform::UI::Canvas>()) {
            return canvas->WindowSize();
        }
    }
    return Platform::UI::Canvas::ReferenceSize;
}

} // namespace

std::vector<Platform::Physics::RaycastHit> ScreenRaycaster::RaycastAll(const Vector3& screenPoint) {
    const Platform::Scene::Camera* camera = Platform::Scene::Camera::Main(_scene);
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(_scene);
    if (camera == nullptr || physics == nullptr) {
        return {};
    }
    const Vector2 window = WindowSize(_scene);
    const auto inverse =
        glm::inverse(Platform::Render::SceneRenderer::ViewProjection(*camera, window.x / window.y));
    const Vector2 ndc(screenPoint.x / window.x * 2.0f - 1.0f, 1.0f - screenPoint.y / window.y * 2.0f);
    const Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    const Vector3 origin = Vector3(nearPoint) / nearPoint.w;
    const Vector3 direction = glm::normalize(Vector3(farPoint) / farPoint.w - origin);
    return physics->RaycastAll(origin, direction, Platform::Physics::PhysicsWorld::Unlimited,
                               Platform::Physics::Layers::All);
}

} // namespace TuvraClient::Base
