#pragma once

#include "map/data/ChunkTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Environment::Map {

// A map file that cannot be read whole: cut in the middle of a record, or naming a chunk twice.
class MapFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads little-endian numbers from a byte range, front to back. Reading past the end throws
// MapFileError naming what was being read and where.
class MapByteReader {
public:
    explicit MapByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool AtEnd() const { return _position >= _bytes.size(); }
    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _bytes.size() - _position; }

    // The next `count` bytes, which the caller has checked are there (Remaining), skipped over.
    const std::uint8_t* Take(std::size_t count) {
        const std::uint8_t* taken = _bytes.data() + _position;
        _position += count;
        return taken;
    }

    std::uint8_t ReadUInt8(const char* what);
    std::int16_t ReadInt16(const char* what);

private:
    void Require(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

// The chunk counts at the front of a map file.
struct MapFileHeader {
    int ChunkCountX = 0;
    int ChunkCountZ = 0;
};

// The binary map format: a header of two signed 16-bit chunk counts (x, then z), then chunk records up
// to the end of the data, each a chunk x and z (signed 16-bit) and 25 tile records of a kind (unsigned
// 8-bit), a tile x, a tile z and a direction (signed 16-bit each). No magic number, no record count.
//
// Stateless and free of the scene, so the server reads the same files.
class MapFileReader {
public:
    static constexpr std::size_t HeaderSize = 4;
    static constexpr std::size_t TileRecordSize = 7;
    static constexpr std::size_t ChunkRecordSize = 4 + TileRecordSize * Chunk::TilesPerChunk;

    static MapFileHeader ParseHeader(MapByteReader& reader);
    // Reads chunk records until the data ends, adding each chunk to the table before its tiles are
    // read. A cut record or a repeated chunk throws MapFileError; what was read before stays in the
    // table (a cut chunk with the tiles read so far, a repeated one not at all).
    static void ParseChunks(ChunkTable& chunks, MapByteReader& reader);
    static ChunkTile ParseTile(MapByteReader& reader);
    // The whole file into `chunks`: the table is reset to the header's grid first. Throws as
    // ParseChunks does, and when the header itself is cut.
    static MapFileHeader Read(std::span<const std::uint8_t> bytes, ChunkTable& chunks);

private:
    // Reads one whole chunk record, tiles included; returns false (and adds nothing) when the chunk is
    // already in the table.
    static bool ParseWholeChunk(ChunkTable& chunks, const std::uint8_t* record);
    static void ParseCutChunk(ChunkTable& chunks, MapByteReader& reader);
};

} // namespace Environment::Map
