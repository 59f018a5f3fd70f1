/*
 * Turns a screen point into a ray through the orbit camera and returns what the scene's physics
 * world reports along it, with no distance limit and on all layers.
 */
#include "app/ScreenRaycaster.h"

#include "characters/cameras/OrbitCamera.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Base {

std::vector<Platform::Physics::RaycastHit>
ScreenRaycaster::RaycastAll(const Platform::Scene::Vector3& screenPoint) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(_scene);
    if (physics == nullptr) {
        return {};
    }
    const Platform::Scene::Ray ray = _camera.ScreenPointToRay(screenPoint);
    return physics->RaycastAll(ray.Origin, ray.Direction, Platform::Physics::PhysicsWorld::Unlimited,
                               Platform::Physics::Layers::All);
}

} // namespace TuvraClient::Base
