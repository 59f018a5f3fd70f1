/*
 * Turns a tile grid into the bytes of a map file: the header first, then chunk after chunk, each
 * filled from the grid and appended to the same buffer.
 */
#include "tools/mapgen/MapEncoding.h"

#include "map/data/MapFileReader.h"
#include "map/data/MapFileWriter.h"

namespace Tuvra::Tools {

std::vector<std::uint8_t> EncodeMap(const TileGrid& grid) {
    using Environment::Map::Chunk;
    using Environment::Map::ChunkTile;
    using Environment::Map::MapFileReader;
    using Environment::Map::MapFileWriter;

    std::vector<std::uint8_t> bytes;
    // Reserves room for the header and all 201 x 201 = 40401 chunk records, so the buffer need not
    // grow while they are appended.
    bytes.reserve(MapFileReader::HeaderSize +
                  MapFileReader::ChunkRecordSize * TileGrid::ChunkCount * TileGrid::ChunkCount);
    MapFileWriter::AppendHeader(bytes, TileGrid::ChunkCount, TileGrid::ChunkCount);
    for (int cx = 0; cx < TileGrid::ChunkCount; ++cx) {
        for (int cz = 0; cz < TileGrid::ChunkCount; ++cz) {
            Chunk chunk(cx, cz);
            for (int dz = 0; dz < TileGrid::ChunkSide; ++dz) {
                for (int dx = 0; dx < TileGrid::ChunkSide; ++dx) {
                    // Chunks are 5 tiles wide, so cx = 2 and dx = 3 give Min + 13. Tiles carry
                    // these map coordinates, not their offsets in the chunk.
                    const int x = TileGrid::Min + TileGrid::ChunkSide * cx + dx;
                    const int z = TileGrid::Min + TileGrid::ChunkSide * cz + dz;
                    const Tile& tile = grid.At(x, z);
                    chunk.AddTile(ChunkTile(static_cast<std::uint8_t>(tile.Kind), {x, z}, tile.Direction));
                }
            }
            MapFileWriter::AppendChunk(bytes, chunk);
        }
    }
    return bytes;
}

} // namespace Tuvra::Tools
