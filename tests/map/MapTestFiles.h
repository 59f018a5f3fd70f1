#pragma once

#include "map/data/MapFileWriter.h"

#include <cstdint>
#include <vector>

namespace Environment::Map::Tests {

// A chunk of 25 tiles whose kinds count up from `firstKind` and whose places are those of a 201-chunk
// map, so the tiles tell which chunk and which position in the chunk they came from.
inline Chunk NumberedChunk(int x, int z, int firstKind = 0) {
    Chunk chunk(x, z);
    for (int i = 0; i < 25; ++i) {
        chunk.AddTile(ChunkTile(static_cast<std::uint8_t>(firstKind + i),
                                {5 * x - 503 + i % 5, 5 * z - 503 + i / 5},
                                static_cast<std::int16_t>(90 * (i % 4))));
    }
    return chunk;
}

// Map bytes: the header, then the given chunks in order.
inline std::vector<std::uint8_t> MapBytes(int countX, int countZ, const std::vector<Chunk>& chunks = {}) {
    std::vector<std::uint8_t> bytes;
    MapFileWriter::AppendHeader(bytes, countX, countZ);
    for (const Chunk& chunk : chunks) {
        MapFileWriter::AppendChunk(bytes, chunk);
    }
    return bytes;
}

} // namespace Environment::Map::Tests
