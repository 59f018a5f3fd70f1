#pragma once

#include "map/data/ChunkTile.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Environment::Map {

// One block of the map: its chunk coordinates and its tiles in the order they were added.
//
// Map files give every chunk exactly TilesPerChunk tiles, so those live inside the chunk itself: a whole
// map is then one allocation instead of one per chunk. A chunk given more tiles moves them all to the
// heap and goes on; nothing is ever dropped.
class Chunk {
public:
    static constexpr std::size_t TilesPerChunk = 25;

    Chunk() = default;
    // `expectedTiles` is only a capacity hint, as for a list.
    Chunk(int idX, int idZ, std::size_t expectedTiles = TilesPerChunk);

    TuvraClient::Network::IntPoint Id() const { return _id; }

    void AddTile(const ChunkTile& tile) { EmplaceTile(tile.Type(), tile.Point(), tile.Direction()); }
    // AddTile of a tile made in place: the map reader's path, which writes each field straight into the
    // chunk instead of through a temporary (whose mixed-size stores cannot be forwarded to the copy).
    void EmplaceTile(std::uint8_t type, TuvraClient::Network::IntPoint point, std::int16_t direction) {
        if (_inlineCount < TilesPerChunk && _spilled.empty()) {
            std::construct_at(&_inline[_inlineCount++], type, point, direction);
        } else {
            Spill(ChunkTile(type, point, direction));
        }
    }
    // The tiles in insertion order.
    std::span<const ChunkTile> Tiles() const;

    // True when any tile is of a water kind; false for a chunk without tiles.
    bool ContainsWater() const;

private:
    void Spill(const ChunkTile& tile);

    TuvraClient::Network::IntPoint _id;
    std::size_t _inlineCount = 0;
    std::array<ChunkTile, TilesPerChunk> _inline;
    std::vector<ChunkTile> _spilled;
};

} // namespace Environment::Map
