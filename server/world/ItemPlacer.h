#pragma once

#include "map/data/Chunk.h"
#include "server/world/WorldItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TuvraServer {

// Decides which gatherable item, if any, stands on a tile. Each tile's choice depends only on the seed,
// the map number and the tile's own place, so two servers with the same seed and map files agree, and
// the order chunks are visited in does not matter.
//
// Only ground tiles get items, each kind its own mix: forest floor is dense with trees, rocky ground
// carries stones and ore, meadows grow herbs, and a rare chest lies on grass or in a forest. Roads,
// plazas, water and shores never get any.
class ItemPlacer {
public:
    ItemPlacer(std::uint64_t seed, int map) : _seed(seed), _map(map) {}

    // The item on the tile, placed inside it away from its edges, or nothing.
    std::optional<WorldItem> ItemOn(const Environment::Map::ChunkTile& tile) const;
    // The items of a whole chunk, in tile order.
    std::vector<WorldItem> ItemsOf(const Environment::Map::Chunk& chunk) const;

private:
    std::uint64_t TileHash(TuvraClient::Network::IntPoint point) const;

    std::uint64_t _seed;
    int _map;
};

} // namespace TuvraServer
