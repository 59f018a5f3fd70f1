#pragma once

#include "map/data/ChunkTable.h"
#include "map/data/MapFileReader.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Environment::Map::Tests {

// The packaged resources as the built programs find them: assets/ first, then generated/.
inline Platform::Storage::ResourceLocator BuiltResources() {
    return Platform::Storage::ResourceLocator(
        Platform::Storage::ResourceLocator::FindAssetsFolder(TUVRA_BIN_DIR).value_or(""),
        Platform::Storage::ResourceLocator::FindGeneratedFolder(TUVRA_BIN_DIR).value_or(""));
}

// A map read whole, with its tiles found by grid place (the chunk layout of a 201 x 201 map).
class LoadedMap {
public:
    explicit LoadedMap(const std::vector<std::uint8_t>& bytes) { MapFileReader::Read(bytes, _chunks); }

    const ChunkTable& Chunks() const { return _chunks; }

    // The tile at grid place (x, z), or nothing off the map.
    std::optional<ChunkTile> TileAt(int x, int z) const {
        const int cx = FloorDiv(x + 503, 5);
        const int cz = FloorDiv(z + 503, 5);
        const Chunk* chunk = _chunks.Find({cx, cz});
        if (chunk == nullptr) {
            return std::nullopt;
        }
        for (const ChunkTile& tile : chunk->Tiles()) {
            if (tile.Point().x == x && tile.Point().y == z) {
                return tile;
            }
        }
        return std::nullopt;
    }

private:
    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    ChunkTable _chunks;
};

} // namespace Environment::Map::Tests
