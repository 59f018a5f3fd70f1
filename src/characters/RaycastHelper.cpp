#include "characters/RaycastHelper.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Helpers {
namespace {

using Platform::Scene::Vector3;

const Vector3 Down(0.0f, -1.0f, 0.0f);
// Tiles are flat at height 0 and objects stand lower than this, so a ray from here sees all of them.
constexpr float TileProbeHeight = 100.0f;
constexpr float SnapProbeHeight = 10.0f;

// The hits are nearest first; the first one on the tile layer is the ground.
const Platform::Physics::RaycastHit* FirstTileHit(const std::vector<Platform::Physics::RaycastHit>& hits) {
    for (const auto& hit : hits) {
        if (hit.GameObject().Layer() == RaycastHelper::MapTilesLayer) {
            return &hit;
        }
    }
    return nullptr;
}

} // namespace

void RaycastHelper::SnapToGround(const Platform::Scene::Scene& scene, Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return;
    }
    const auto hits = physics->RaycastAll(position + Vector3(0.0f, SnapProbeHeight, 0.0f), Down);
    if (const auto* ground = FirstTileHit(hits)) {
        position.y = ground->Point.y;
    }
}

const Platform::Scene::GameObject* RaycastHelper::FirstTileObjectBelow(const Platform::Scene::Scene& scene,
                                                                       const Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return nullptr;
    }
    const auto hits = physics->RaycastAll(position + Vector3(0.0f, TileProbeHeight, 0.0f), Down);
    const auto* ground = FirstTileHit(hits);
    return ground == nullptr ? nullptr : &ground->GameObject();
}

const Platform::Scene::GameObject* RaycastHelper::FirstObjectBelow(const Platform::Scene::Scene& scene,
                                                                   const Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return nullptr;
    }
    const auto hit = physics->Raycast(position + Vector3(0.0f, TileProbeHeight, 0.0f), Down);
    return hit ? &hit->GameObject() : nullptr;
}

} // namespace TuvraClient::Helpers
