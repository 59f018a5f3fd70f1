#pragma once

#include "map/data/Chunk.h"

#include <cstdint>
#include <vector>

namespace Environment::Map {

// Writes the binary map format that MapFileReader reads: the header, then chunk records appended one
// after another. Chunks are written with the tiles they hold, so a chunk of other than 25 tiles makes
// a file the reader refuses or misreads; callers write full chunks.
class MapFileWriter {
public:
    static void AppendHeader(std::vector<std::uint8_t>& out, int chunkCountX, int chunkCountZ);
    static void AppendChunk(std::vector<std::uint8_t>& out, const Chunk& chunk);
    static void AppendTile(std::vector<std::uint8_t>& out, const ChunkTile& tile);
    static void AppendInt16(std::vector<std::uint8_t>& out, int value);
};

} // namespace Environment::Map
