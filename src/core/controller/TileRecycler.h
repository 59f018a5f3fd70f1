#pragma once

#include "map/SeasonType.h"
#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"

#include <cstdint>
#include <vector>

namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Base {

// One rebuild's supply of tiles from the chunks it lets go, offered to the chunks it builds. A tile of
// the same kind that was made for the same season and still stands as its template made it (shown, not
// being destroyed) is, once placed again, what a new instance would be, without the cost of making and
// tearing down its object tree. Tiles nobody takes are destroyed when the recycler ends.
class TileRecycler {
public:
    TileRecycler(Platform::Scene::Scene& scene, Environment::Map::SeasonType season);
    TileRecycler(const TileRecycler&) = delete;
    TileRecycler& operator=(const TileRecycler&) = delete;
    ~TileRecycler();

    // Keeps `tile` of kind `kind`, made for `season`, when it can be reused; destroys it otherwise.
    void Give(const Platform::Scene::ObjectHandle& tile, std::uint8_t kind,
              Environment::Map::SeasonType season);
    // A kept tile of kind `kind`, or nullptr; the caller places it.
    Environment::Map::MapTile* Take(std::uint8_t kind);

private:
    Platform::Scene::Scene& _scene;
    Environment::Map::SeasonType _season;
    // Kept tiles by kind. Raw pointers: nothing is destroyed before the end of the frame, and the
    // recycler lives within one rebuild.
    std::vector<std::vector<Environment::Map::MapTile*>> _kept;
};

} // namespace TuvraClient::Base
