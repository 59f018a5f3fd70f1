#pragma once

#include "map/Transformation.h"
#include "map/data/ChunkTable.h"
#include "server/world/ItemPlacer.h"
#include "server/world/WorldItem.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace TuvraServer {

// Where a taken item sits in its map's chunk lists, so it can be put back without a search.
struct ItemSlot {
    std::size_t Chunk = 0;
    std::size_t Index = 0;
};

// The gatherable items of one map, kept per chunk in the chunk grid of the map file, with the map's
// conversion between world positions and chunks.
class MapItems {
public:
    // A map without chunks: every chunk is outside it.
    MapItems() = default;
    // Places the items of every chunk of the file's grid; chunks a file puts outside its grid get none.
    MapItems(const Environment::Map::ChunkTable& chunks, const ItemPlacer& placer);

    TuvraClient::Network::IntPoint ChunkOf(float x, float z) const;
    bool HasChunk(TuvraClient::Network::IntPoint chunk) const { return InGrid(chunk); }
    // Every item of the chunk, taken ones marked; empty for a chunk outside the map.
    std::span<const WorldItem> ItemsIn(TuvraClient::Network::IntPoint chunk) const;

    // The standing item nearest to (x, z) within `radius`, or nothing; with `kinds`, only items whose
    // kind letter is among them. Searches the chunk of the position and its eight neighbours, which
    // covers any radius below a chunk's side.
    std::optional<ItemSlot> FindNear(float x, float z, float radius, std::string_view kinds = {}) const;
    // Calls `visit(item)` for every standing item within `radius` of (x, z), any radius.
    template <class Visit> void ForStandingWithin(float x, float z, float radius, Visit visit) const;
    const WorldItem& At(ItemSlot slot) const { return _items[slot.Chunk][slot.Index]; }
    void SetStanding(ItemSlot slot, bool standing) { _items[slot.Chunk][slot.Index].Standing = standing; }
    // The standing item of the kind (first letter of its type) with the id among the chunks within
    // `chunkRadius` of the chunk of (x, z).
    std::optional<ItemSlot> FindById(char kind, std::int32_t id, float x, float z, int chunkRadius) const;
    // The slot of the standing or taken item with exactly this position, or nothing.
    std::optional<ItemSlot> FindAt(float x, float z) const;

    std::size_t ItemCount() const;

private:
    // The side of one chunk in world units.
    float ChunkSide() const;
    template <class Visit> void ForChunksAround(float x, float z, int chunkRadius, Visit visit) const;
    bool InGrid(TuvraClient::Network::IntPoint chunk) const {
        return chunk.x >= 0 && chunk.y >= 0 && chunk.x < _countX && chunk.y < _countZ;
    }
    std::size_t IndexOf(TuvraClient::Network::IntPoint chunk) const {
        return static_cast<std::size_t>(chunk.x) * static_cast<std::size_t>(_countZ) +
               static_cast<std::size_t>(chunk.y);
    }

    Environment::Map::Transformation _transformation;
    int _countX = 0;
    int _countZ = 0;
    std::vector<std::vector<WorldItem>> _items;
};

template <class Visit> void MapItems::ForStandingWithin(float x, float z, float radius, Visit visit) const {
    if (_items.empty()) {
        return;
    }
    const int chunkRadius = static_cast<int>(radius / ChunkSide()) + 1;
    ForChunksAround(x, z, chunkRadius, [&](std::size_t, const std::vector<WorldItem>& items) {
        for (const WorldItem& item : items) {
            const float ox = item.X - x;
            const float oz = item.Z - z;
            if (item.Standing && ox * ox + oz * oz <= radius * radius) {
                visit(item);
            }
        }
    });
}

template <class Visit> void MapItems::ForChunksAround(float x, float z, int chunkRadius, Visit visit) const {
    const TuvraClient::Network::IntPoint center = ChunkOf(x, z);
    for (int dx = -chunkRadius; dx <= chunkRadius; ++dx) {
        for (int dz = -chunkRadius; dz <= chunkRadius; ++dz) {
            const TuvraClient::Network::IntPoint chunk{center.x + dx, center.y + dz};
            if (InGrid(chunk)) {
                visit(IndexOf(chunk), _items[IndexOf(chunk)]);
            }
        }
    }
}

} // namespace TuvraServer
