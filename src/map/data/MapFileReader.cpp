#include "map/data/MapFileReader.h"

#include <string>

namespace Environment::Map {

void MapByteReader::Require(std::size_t count, const char* what) const {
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
    const std::uint8_t type = reader.ReadUInt8("a tile record");
    const int x = reader.ReadInt16("a tile record");
    const int z = reader.ReadInt16("a tile record");
    const std::int16_t direction = reader.ReadInt16("a tile record");
    return ChunkTile(type, {x, z}, direction);
}

void MapFileReader::ParseChunks(ChunkTable& chunks, MapByteReader& reader) {
    while (!reader.AtEnd()) {
        const int x = reader.ReadInt16("a chunk record");
        const int z = reader.ReadInt16("a chunk record");
        Chunk* chunk = chunks.TryAdd(x, z);
        if (chunk == nullptr) {
            throw MapFileError("map data holds chunk (" + std::to_string(x) + ", " + std::to_string(z) +
                               ") twice (again at byte " + std::to_string(reader.Position() - 4) + ")");
        }
        for (std::size_t i = 0; i < Chunk::TilesPerChunk; ++i) {
            chunk->AddTile(ParseTile(reader));
        }
    }
}

MapFileHeader MapFileReader::Read(std::span<const std::uint8_t> bytes, ChunkTable& chunks) {
    MapByteReader reader(bytes);
    chunks.Clear();
    const MapFileHeader header = ParseHeader(reader);
    chunks.Reset(header.ChunkCountX, header.ChunkCountZ);
    ParseChunks(chunks, reader);
    return header;
}

} // namespace Environment::Map
