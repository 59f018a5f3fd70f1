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

// The hits are nearest first, so the first one on the tile layer is the nearest hit of a ray that sees
// only that layer: the ground, found without testing the characters and objects above it.
std::optional<Platform::Physics::RaycastHit> FirstTileHit(Platform::Physics::PhysicsWorld& physics,
                                                          const Vector3& origin) {
    return physics.Raycast(origin, Down, Platform::Physics::PhysicsWorld::Unlimited,
                           Platform::Physics::Layers::MaskOf(RaycastHelper::MapTilesLayer));
}

} // namespace

void RaycastHelper::SnapToGround(const Platform::Scene::Scene& scene, Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return;
    }
    if (const auto ground = FirstTileHit(*physics, position + Vector3(0.0f, SnapProbeHeight, 0.0f))) {
        position.y = ground->Point.y;
    }
}

void RaycastHelper::SnapToGround(const Platform::Scene::Scene& scene, Vector3& position,
                                 Platform::Physics::DownwardRayHint& hint) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return;
    }
    if (const auto ground =
            physics->RaycastDown(position + Vector3(0.0f, SnapProbeHeight, 0.0f),
                                 Platform::Physics::Layers::MaskOf(RaycastHelper::MapTilesLayer), hint)) {
        position.y = ground->Point.y;
    }
}

const Platform::Scene::GameObject* RaycastHelper::FirstTileObjectBelow(const Platform::Scene::Scene& scene,
                                                                       const Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return nullptr;
    }
    const auto ground = FirstTileHit(*physics, position + Vector3(0.0f, TileProbeHeight, 0.0f));
    return ground ? &ground->GameObject() : nullptr;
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
