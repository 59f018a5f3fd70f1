/*
 * Shortens the line from a pivot to a wanted camera position at the first hit that does not belong
 * to an IObstacle, relying on the hits coming nearest first.
 */
#include "characters/cameras/CameraOcclusion.h"

#include "characters/IObstacle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace TuvraClient::Gameplay {

using Platform::Scene::Vector3;

Vector3 CameraOcclusion::Clip(const Vector3& pivot, const Vector3& wanted) const {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(_scene);
    const Vector3 offset = wanted - pivot;
    const float distance = glm::length(offset);
    // This also keeps a zero length out of the division below.
    if (physics == nullptr || distance <= MinDistance) {
        return wanted;
    }
    const Vector3 direction = offset / distance;
    for (const auto& hit : physics->RaycastAll(pivot, direction, distance + SurfaceMargin)) {
        if (hit.GameObject().GetComponentInParent<IObstacle>() != nullptr) {
            continue;
        }
        // A hit at 3 allows 2.4, while one at 1 allows 0.8 rather than 0.4.
        const float allowed = std::max(MinDistance, hit.Distance - SurfaceMargin);
        return allowed < distance ? pivot + direction * allowed : wanted;
    }
    return wanted;
}

} // namespace TuvraClient::Gameplay
