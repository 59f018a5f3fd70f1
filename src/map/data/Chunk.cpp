/*
 * Stores a chunk's tiles inline until they no longer fit, then keeps the whole list in a vector.
 */
#include "map/data/Chunk.h"

#include <algorithm>

namespace Environment::Map {

Chunk::Chunk(int idX, int idZ, std::size_t expectedTiles) : _id{idX, idZ} {
    if (expectedTiles > TilesPerChunk) {
        _spilled.reserve(expectedTiles);
    }
}

void Chunk::Spill(const ChunkTile& tile) {
    // The 26th tile first copies the 25 inline ones across, so _spilled then holds all 26 in order
    // and Tiles can return it alone.
    if (_spilled.empty()) {
        _spilled.assign(_inline.begin(), _inline.begin() + static_cast<std::ptrdiff_t>(_inlineCount));
    }
    _spilled.push_back(tile);
}

std::span<const ChunkTile> Chunk::Tiles() const {
    if (!_spilled.empty()) {
        return _spilled;
    }
    return {_inline.data(), _inlineCount};
}

bool Chunk::ContainsWater() const {
    std::span<const ChunkTile> tiles = Tiles();
    return std::any_of(tiles.begin(), tiles.end(), [](const ChunkTile& tile) { return tile.IsWater(); });
}

} // namespace Environment::Map
