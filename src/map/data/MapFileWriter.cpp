/*
 * Appends map data to a byte vector, with every multi-byte number passing through AppendInt16 so
 * that the byte order is set in one place.
 */
#include "map/data/MapFileWriter.h"

namespace Environment::Map {

void MapFileWriter::AppendInt16(std::vector<std::uint8_t>& out, int value) {
    // Only the low 16 bits are kept: -2 is written as FE FF, and 40000 would read back as -25536.
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out.push_back(static_cast<std::uint8_t>(bits & 0xff));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void MapFileWriter::AppendHeader(std::vector<std::uint8_t>& out, int chunkCountX, int chunkCountZ) {
    AppendInt16(out, chunkCountX);
    AppendInt16(out, chunkCountZ);
}

void MapFileWriter::AppendTile(std::vector<std::uint8_t>& out, const ChunkTile& tile) {
    // The field order and the 7 bytes written must match MapFileReader::ParseTile and
    // TileRecordSize.
    out.push_back(tile.Type());
    AppendInt16(out, tile.Point().x);
    AppendInt16(out, tile.Point().y);
    AppendInt16(out, tile.Direction());
}

void MapFileWriter::AppendChunk(std::vector<std::uint8_t>& out, const Chunk& chunk) {
    AppendInt16(out, chunk.Id().x);
    AppendInt16(out, chunk.Id().y);
    for (const ChunkTile& tile : chunk.Tiles()) {
        AppendTile(out, tile);
    }
}

} // namespace Environment::Map
