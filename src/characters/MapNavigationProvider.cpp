/*
 * Chooses the next road tile by sampling a three by three grid around the player and keeping the
 * road tile whose position is nearest to a point slightly ahead. The tile returned last is
 * remembered between calls and skipped.
 */
#include "characters/MapNavigationProvider.h"

#include "characters/RaycastHelper.h"
#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Gameplay {
namespace {

using Environment::Map::MapTile;
using Platform::Scene::Vector3;

// The height the samples are taken from; the tile query casts from well above it anyway.
constexpr float SampleHeight = 5.0f;

} // namespace

std::optional<Vector3> MapNavigationProvider::GetNextPoint(const Vector3& position,
                                                           const Vector3& direction) {
    Vector3 standing = position;
    Helpers::RaycastHelper::SnapToGround(_scene, standing);
    // With a unit direction of +z, a player at x 10, z 10 compares against z 12.5. On level ground
    // a tile at z 15 is then 2.5 away, one at x 15, z 10 about 5.6, and one behind at z 5 is 7.5,
    // so the tile ahead wins.
    const Vector3 ahead = standing + direction * LookAhead;

    const MapTile* previous = _prevTile.Get();
    MapTile* best = nullptr;
    float bestDistance = 0.0f;
    // x outer, z inner: on equal distance the earlier sample of this order stays.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            const Vector3 sample(standing.x + TileSpacing * static_cast<float>(dx), SampleHeight,
                                 standing.z + TileSpacing * static_cast<float>(dz));
            MapTile* tile = Helpers::RaycastHelper::GetTile<MapTile>(_scene, sample);
            if (tile == nullptr || tile->TileType != MapTile::MapTileType::Road || tile == previous) {
                continue;
            }
            const float distance = glm::distance(tile->transform().Position(), ahead);
            if (best == nullptr || distance < bestDistance) {
                best = tile;
                bestDistance = distance;
            }
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // Updated only on success; a call that finds nothing leaves the same tile excluded for the
    // next try.
    _prevTile = Platform::Scene::MakeWeak(*best);
    return best->transform().Position();
}

} // namespace TuvraClient::Gameplay
