#pragma once

#include "map/SeasonType.h"
#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Base {

// Tiles of the chunks a rebuild let go, kept by kind for the chunks a later rebuild builds. A tile of the
// same kind, made for the same season and still standing as its template made it (shown, not being
// destroyed), is, once placed again, what a new instance would be, without the cost of making and
// tearing down its object tree. Kept tiles are hidden between rebuilds (no collider, not drawn); at most
// Capacity of them are kept, the rest are destroyed.
class TilePool {
public:
    // A whole 3 x 3 area.
    static constexpr std::size_t Capacity = 225;

    explicit TilePool(Platform::Scene::Scene& scene);
    TilePool(const TilePool&) = delete;
    TilePool& operator=(const TilePool&) = delete;
    ~TilePool();

    // From now on tiles are kept for `season`; kept tiles of another season are destroyed.
    void UseSeason(Environment::Map::SeasonType season);
    // Keeps `tile` of kind `kind`, made for `season`, when it can be reused; destroys it otherwise.
    void Give(const Platform::Scene::ObjectHandle& tile, std::uint8_t kind,
              Environment::Map::SeasonType season);
    // A kept tile of kind `kind` placed for the grid point, direction and the season in use, and shown;
    // nullptr when none is kept.
    Environment::Map::MapTile* TakePlaced(std::uint8_t kind, const Network::IntPoint& point,
                                          std::int16_t direction);
    // Hides the kept tiles until they are taken, keeping at most Capacity.
    void Park();
    void DestroyAll();

    std::size_t Size() const;

private:
    Platform::Scene::Scene& _scene;
    Environment::Map::SeasonType _season = Environment::Map::SeasonType::Summer;
    // Kept tiles by kind. Handles: the scene may destroy a hidden tile between rebuilds.
    std::vector<std::vector<Platform::Scene::WeakRef<Environment::Map::MapTile>>> _kept;
};

} // namespace TuvraClient::Base
