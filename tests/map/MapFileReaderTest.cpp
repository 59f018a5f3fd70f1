/*
 * Checks how map bytes become a ChunkTable, for good input and bad. Most tests build bytes with
 * MapBytes and NumberedChunk, pass them to MapFileReader::Read and then look into the table
 * through Find, Contains and Size; one spells its bytes out by hand, so the reader is not only
 * measured against the writer. The layout is a 4-byte header followed by chunks of 179 bytes, 4
 * for the coordinates and 25 tiles of 7. Bad input ends in a MapFileError, and the table is then
 * checked for what it kept.
 */
#include "map/data/MapFileReader.h"

#include "map/MapTestFiles.h"

#include <gtest/gtest.h>

namespace Environment::Map {
namespace {

using Tests::MapBytes;
using Tests::NumberedChunk;
using TuvraClient::Network::IntPoint;

// Comparing places alone is enough to show order, as NumberedChunk gives the 25 tiles of a chunk
// different points: in chunk (4, 7) tile 0 lies at (-483, -468) and tile 6 at (-482, -467).
std::vector<IntPoint> TileOrder(const Chunk& chunk) {
    std::vector<IntPoint> points;
    for (const ChunkTile& tile : chunk.Tiles()) {
        points.push_back(tile.Point());
    }
    return points;
}

TEST(MapFileReader, ReadsLittleEndianSignedValues) {
    // The low byte comes first: 0x38 0xff is 0xff38, or -200 as a signed 16-bit value. A tile is
    // one byte of type, then two bytes each for both coordinates and the direction.
    const std::vector<std::uint8_t> bytes = {0xc9, 0x00, 0x38, 0xff, // header 201, -200
                                             0xfe, 0xff, 0x05, 0x00, // chunk (-2, 5)
                                             0x11, 0x09, 0xfe, 0x01,
                                             0x80, 0xf2, 0xff}; // tile 17 (-503, -32767) -14
    std::vector<std::uint8_t> full = bytes;
    // Starts at 1 because tile 0 is already there. Without these 24 zero tiles the chunk would be
    // cut short and Read would throw.
    for (int i = 1; i < 25; ++i) {
        full.insert(full.end(), {0, 0, 0, 0, 0, 0, 0});
    }
    ChunkTable chunks;
    const MapFileHeader header = MapFileReader::Read(full, chunks);
    EXPECT_EQ(header.ChunkCountX, 201);
    EXPECT_EQ(header.ChunkCountZ, -200);
    const Chunk* chunk = chunks.Find({-2, 5});
    ASSERT_NE(chunk, nullptr);
    const ChunkTile first = chunk->Tiles()[0];
    EXPECT_EQ(first.Type(), 17);
    EXPECT_EQ(first.Point(), (IntPoint{-503, -32767}));
    EXPECT_EQ(first.Direction(), -14);
}

TEST(MapFileReader, KeepsFileOrderWithinEachChunk) {
    const Chunk a = NumberedChunk(4, 7);
    const Chunk b = NumberedChunk(3, 9, 100);
    ChunkTable chunks;
    MapFileReader::Read(MapBytes(201, 201, {a, b}), chunks);
    ASSERT_EQ(chunks.Size(), 2u);
    // Must hold before the lines below dereference Find, which gives null for a chunk that is not
    // in the table.
    ASSERT_TRUE(chunks.Contains({4, 7}) && chunks.Contains({3, 9}));
    EXPECT_EQ(TileOrder(*chunks.Find({4, 7})), TileOrder(a));
    EXPECT_EQ(TileOrder(*chunks.Find({3, 9})), TileOrder(b));
    EXPECT_EQ(chunks.Find({3, 9})->Tiles()[24].Type(), 124);
}

// Chunks off the header's grid (negative, past the counts, or any chunk of a header with no grid) are
// kept as a dictionary would keep them, and repeats are still refused there.
TEST(MapFileReader, KeepsChunksOutsideTheHeadersGrid) {
    struct Case {
        int CountX;
        int CountZ;
        IntPoint Chunk;
    };
    // On a 201 x 201 grid the indices run from 0 to 200, so -1 and 201 are the nearest values off
    // it. The second row has a zero count, a negative count and a chunk far from a small grid.
    const Case cases[] = {{201, 201, {-1, 0}}, {201, 201, {0, 201}}, {201, 201, {201, 5}},
                          {0, 0, {0, 0}},      {-3, 2, {1, 1}},      {2, 2, {-6000, 6000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Chunk.x) + ", " + std::to_string(c.Chunk.y));
        ChunkTable chunks;
        const Chunk chunk = NumberedChunk(c.Chunk.x, c.Chunk.y);
        MapFileReader::Read(MapBytes(c.CountX, c.CountZ, {chunk}), chunks);
        ASSERT_TRUE(chunks.Contains(c.Chunk));
        EXPECT_EQ(TileOrder(*chunks.Find(c.Chunk)), TileOrder(chunk));
        // The size stays 1 because the first copy in these bytes is stored and the second refused.
        EXPECT_THROW(MapFileReader::Read(MapBytes(c.CountX, c.CountZ, {chunk, chunk}), chunks), MapFileError);
        EXPECT_EQ(chunks.Size(), 1u);
    }
}

// Every way a file can be bad, with what stays read: the chunks before the fault, a cut chunk with the
// tiles read so far, and of a repeated chunk only the first.
TEST(MapFileReader, BadFilesFailKeepingWhatWasReadBefore) {
    std::vector<std::uint8_t> two = MapBytes(201, 201, {NumberedChunk(1, 1), NumberedChunk(2, 2)});
    // Takes a prefix of the two-chunk file; size may be at most its 362 bytes (4 + 2 * 179).
    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(two.begin(), two.begin() + size); };
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        std::size_t Chunks;
        std::size_t TilesOfLast; // of chunk (2, 2) when it is there
        const char* Message;
    };
    // Cuts are written as header + first chunk + bytes of the second. With 11 bytes, 4 are
    // coordinates and 7 the first tile, so the fault is in the second tile and one tile stays.
    const Case cases[] = {
        {"no header", {}, 0, 0, "the header"},
        {"half a header", cut(3), 0, 0, "the header"},
        {"cut chunk coordinates", cut(4 + 179 + 3), 1, 0, "a chunk record"},
        {"second chunk cut in its second tile", cut(4 + 179 + 11), 2, 1, "a tile record"},
        {"second chunk without tiles", cut(4 + 179 + 4), 2, 0, "a tile record"},
        {"last byte missing", cut(two.size() - 1), 2, 24, "a tile record"},
        {"repeated chunk",
         MapBytes(201, 201, {NumberedChunk(1, 1), NumberedChunk(2, 2), NumberedChunk(2, 2, 50)}), 2, 25,
         "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChunkTable chunks;
        try {
            MapFileReader::Read(c.Bytes, chunks);
            // Not fatal, so the table is still checked and the other cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const MapFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
        EXPECT_EQ(chunks.Size(), c.Chunks);
        if (const Chunk* last = chunks.Find({2, 2})) {
            EXPECT_EQ(last->Tiles().size(), c.TilesOfLast);
            if (!last->Tiles().empty()) {
                // The first copy counts its kinds from 0 and the repeat from 50, so tile 0 tells
                // which one was kept.
                EXPECT_EQ(last->Tiles()[0].Type(), 0) << "the first of a repeated chunk stays";
            }
        }
    }
}

TEST(MapFileReader, HeaderAloneIsAMapWithoutChunks) {
    ChunkTable chunks;
    // Input that ends right after the header is a normal end, unlike one that ends inside a
    // record.
    MapFileReader::Read(MapBytes(201, 201), chunks);
    EXPECT_EQ(chunks.Size(), 0u);
    EXPECT_FALSE(chunks.Contains({0, 0}));
}

TEST(ChunkTable, ReusedForAnotherMapForgetsTheChunksOfTheLast) {
    ChunkTable chunks;
    MapFileReader::Read(MapBytes(3, 3, {NumberedChunk(1, 1), NumberedChunk(-1, 0)}), chunks);
    // Of the chunks to forget, (1, 1) lies on the 3 x 3 grid and (-1, 0) off it, so both sorts are
    // checked.
    MapFileReader::Read(MapBytes(3, 3, {NumberedChunk(2, 2)}), chunks);
    EXPECT_FALSE(chunks.Contains({1, 1}));
    EXPECT_FALSE(chunks.Contains({-1, 0}));
    EXPECT_TRUE(chunks.Contains({2, 2}));
    EXPECT_EQ(chunks.Size(), 1u);
}

} // namespace
} // namespace Environment::Map
