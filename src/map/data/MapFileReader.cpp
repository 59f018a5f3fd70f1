/*
 * Decodes a binary map into a ChunkTable. Read empties the table, takes the grid size from the
 * header and then lets ParseChunks consume records until the data ends. Whole records go through
 * unchecked pointer reads after a single length check, while a cut one goes through MapByteReader,
 * whose every read checks the bytes left.
 */
#include "map/data/MapFileReader.h"

#include <string>

namespace Environment::Map {
namespace {

// The low byte comes first: FE FF becomes 0xFFFE, which is -2 as a signed number.
std::int16_t Int16At(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

[[noreturn]] void ThrowRepeated(int x, int z, std::size_t position) {
    throw MapFileError("map data holds chunk (" + std::to_string(x) + ", " + std::to_string(z) +
                       ") twice (again at byte " + std::to_string(position) + ")");
}

} // namespace

void MapByteReader::Require(std::size_t count, const char* what) const {
    // Reads never move _position past the end, so the subtraction cannot wrap; it also avoids the
    // overflow that _position + count could have.
    if (_bytes.size() - _position < count) {
        throw MapFileError("map data ends at byte " + std::to_string(_bytes.size()) + " in the middle of " +
                           what + " (at byte " + std::to_string(_position) + ")");
    }
}

std::uint8_t MapByteReader::ReadUInt8(const char* what) {
    Require(1, what);
    return _bytes[_position++];
}

std::int16_t MapByteReader::ReadInt16(const char* what) {
    // Both bytes are required before either is consumed, so a failed read leaves the position at
    // the start of the number.
    Require(2, what);
    const auto low = static_cast<std::uint16_t>(_bytes[_position]);
    const auto high = static_cast<std::uint16_t>(_bytes[_position + 1]);
    _position += 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

MapFileHeader MapFileReader::ParseHeader(MapByteReader& reader) {
    MapFileHeader header;
    header.ChunkCountX = reader.ReadInt16("the header");
    header.ChunkCountZ = reader.ReadInt16("the header");
    return header;
}

ChunkTile MapFileReader::ParseTile(MapByteReader& reader) {
    // Each field is read in its own statement because the order in which function arguments are
    // evaluated is not fixed, and the reads must follow the file's order.
    const std::uint8_t type = reader.ReadUInt8("a tile record");
    const int x = reader.ReadInt16("a tile record");
    const int z = reader.ReadInt16("a tile record");
    const std::int16_t direction = reader.ReadInt16("a tile record");
    return ChunkTile(type, {x, z}, direction);
}

// Whole records, the common case, are decoded straight from the bytes; only a record cut short by the end
// of the data goes field by field, so that it fails exactly where the data ends.
void MapFileReader::ParseChunks(ChunkTable& chunks, MapByteReader& reader) {
    while (!reader.AtEnd()) {
        if (reader.Remaining() < ChunkRecordSize) {
            // With fewer than 179 bytes left (4 + 25 * 7) this call ends in a MapFileError, for
            // the missing bytes or for a repeated chunk.
            ParseCutChunk(chunks, reader);
            continue;
        }
        // Taken before the record is skipped, so the error for a repeated chunk names the byte
        // where that record starts.
        const std::size_t position = reader.Position();
        const std::uint8_t* record = reader.Take(ChunkRecordSize);
        if (!ParseWholeChunk(chunks, record)) {
            ThrowRepeated(Int16At(record), Int16At(record + 2), position);
        }
    }
}

// The caller must guarantee ChunkRecordSize readable bytes, as nothing is checked here. Tile i
// starts at 4 + 7 * i, so the last one covers bytes 172 to 178.
bool MapFileReader::ParseWholeChunk(ChunkTable& chunks, const std::uint8_t* record) {
    Chunk* chunk = chunks.TryAdd(Int16At(record), Int16At(record + 2));
    if (chunk == nullptr) {
        return false;
    }
    const std::uint8_t* tile = record + 4;
    for (std::size_t i = 0; i < Chunk::TilesPerChunk; ++i, tile += TileRecordSize) {
        chunk->EmplaceTile(tile[0], {Int16At(tile + 1), Int16At(tile + 3)}, Int16At(tile + 5));
    }
    return true;
}

void MapFileReader::ParseCutChunk(ChunkTable& chunks, MapByteReader& reader) {
    const std::size_t position = reader.Position();
    const int x = reader.ReadInt16("a chunk record");
    const int z = reader.ReadInt16("a chunk record");
    Chunk* chunk = chunks.TryAdd(x, z);
    if (chunk == nullptr) {
        ThrowRepeated(x, z, position);
    }
    for (std::size_t i = 0; i < Chunk::TilesPerChunk; ++i) {
        // Each tile is added as soon as it is read, so those before the cut are kept when the next
        // read throws.
        chunk->AddTile(ParseTile(reader));
    }
}

MapFileHeader MapFileReader::Read(std::span<const std::uint8_t> bytes, ChunkTable& chunks) {
    MapByteReader reader(bytes);
    // Cleared before the header is parsed, so a cut header leaves an empty table and not the
    // previous map.
    chunks.Clear();
    const MapFileHeader header = ParseHeader(reader);
    // Reset treats negative counts as 0, which sends every chunk to the side table; the returned
    // header keeps the counts as read.
    chunks.Reset(header.ChunkCountX, header.ChunkCountZ);
    ParseChunks(chunks, reader);
    return header;
}

} // namespace Environment::Map
