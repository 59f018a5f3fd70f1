#pragma once

#include "map/data/ChunkTable.h"
#include "server/world/ItemPlacer.h"
#include "server/world/MapItems.h"

#include <cstdint>
#include <optional>

namespace TuvraServer::Testing {

// The grid of the generated maps: 201 x 201 chunks, chunk (cx, cz) holding the 5 x 5 tiles from
// (5 cx - 503, 5 cz - 503).
constexpr int GridChunks = 201;

inline TuvraClient::Network::IntPoint FirstTileOf(TuvraClient::Network::IntPoint chunk) {
    return {5 * chunk.x - 503, 5 * chunk.y - 503};
}

// Adds the chunk with all 25 tiles of one kind.
inline void AddChunk(Environment::Map::ChunkTable& table, TuvraClient::Network::IntPoint chunk,
                     std::uint8_t kind) {
    Environment::Map::Chunk* added = table.TryAdd(chunk.x, chunk.y);
    const TuvraClient::Network::IntPoint first = FirstTileOf(chunk);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            added->EmplaceTile(kind, {first.x + i, first.y + j}, 0);
        }
    }
}

// A map of the generated size with a forest chunk around the origin (100, 100), rocky ground north of
// it (100, 101), a road chunk east of it (101, 100) and sea south of it (100, 99); no other chunk.
inline Environment::Map::ChunkTable SmallWorldTable() {
    Environment::Map::ChunkTable table;
    table.Reset(GridChunks, GridChunks);
    AddChunk(table, {100, 100}, 2);
    AddChunk(table, {100, 101}, 4);
    AddChunk(table, {101, 100}, 5);
    AddChunk(table, {100, 99}, 10);
    return table;
}

// The first seed from `from` on whose small world map 0 has an item of the kind letter in the forest
// chunk (100, 100).
inline std::uint64_t SeedWithKindInForest(char letter, std::uint64_t from = 1) {
    const Environment::Map::ChunkTable table = SmallWorldTable();
    for (std::uint64_t seed = from;; ++seed) {
        for (const WorldItem& item : ItemPlacer(seed, 0).ItemsOf(*table.Find({100, 100}))) {
            if (item.Type.front() == letter) {
                return seed;
            }
        }
    }
}

} // namespace TuvraServer::Testing
