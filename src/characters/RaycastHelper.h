#pragma once

#include "platform/physics/CollisionTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Helpers {

// Questions asked of the physics scene about the map under a point: the ground height there and the
// map tile there. Rays go straight down, unlimited, against every layer but the ignore-raycast one.
class RaycastHelper {
public:
    // The layer every collider of a map tile lies on.
    static constexpr int MapTilesLayer = Platform::Scene::Layers::MapTiles;

    // Sets `position.y` to the height of the first map-tile hit of a ray from 10 units above; leaves
    // `position` as it is when the ray meets no tile (or the scene has no physics).
    static void SnapToGround(const Platform::Scene::Scene& scene, Platform::Scene::Vector3& position);
    // The same, for a caller that snaps again and again near the same place and keeps `hint` for it.
    static void SnapToGround(const Platform::Scene::Scene& scene, Platform::Scene::Vector3& position,
                             Platform::Physics::DownwardRayHint& hint);

    // The tile component `Tile` on the first map-tile object hit from 100 units above, or on one of its
    // parents; objects off the tile layer (trees, rocks, characters) are looked past.
    template <class Tile>
    static Tile* GetTile(const Platform::Scene::Scene& scene, const Platform::Scene::Vector3& position) {
        const Platform::Scene::GameObject* hit = FirstTileObjectBelow(scene, position);
        return hit == nullptr ? nullptr : hit->GetComponentInParent<Tile>();
    }

    // The tile component `Tile` of whatever a ray from 100 units above hits first, or null. An object
    // standing on a tile but outside the tile's hierarchy therefore gives null.
    template <class Tile>
    static Tile* GetTileOrObstacle(const Platform::Scene::Scene& scene,
                                   const Platform::Scene::Vector3& position) {
        const Platform::Scene::GameObject* hit = FirstObjectBelow(scene, position);
        return hit == nullptr ? nullptr : hit->GetComponentInParent<Tile>();
    }

    // The objects behind the two tile queries.
    static const Platform::Scene::GameObject* FirstTileObjectBelow(const Platform::Scene::Scene& scene,
                                                                   const Platform::Scene::Vector3& position);
    static const Platform::Scene::GameObject* FirstObjectBelow(const Platform::Scene::Scene& scene,
                                                               const Platform::Scene::Vector3& position);
};

} // namespace TuvraClient::Helpers
