/*
 * Fills and searches the per-chunk item lists of one map. The constructor places the items once;
 * after that the lists keep their length and order and only the Standing flags change, which is
 * what keeps an ItemSlot valid. The searches turn a position into its chunk, walk the surrounding
 * lists through ForChunksAround and hand back a slot rather than the item.
 */
#include "server/world/MapItems.h"

#include <algorithm>
#include <limits>

namespace TuvraServer {

MapItems::MapItems(const Environment::Map::ChunkTable& chunks, const ItemPlacer& placer)
    : _countX(chunks.GridCountX()), _countZ(chunks.GridCountZ()) {
    _transformation.SetChunkCountX(static_cast<float>(_countX));
    _transformation.SetChunkCountZ(static_cast<float>(_countZ));
    // Chunks are flattened with x as the major index, so with a _countZ of 4 chunk {2, 3} lands at
    // 2 * 4 + 3 = 11. The resize must come first, since the loop assigns into existing entries.
    _items.resize(static_cast<std::size_t>(_countX) * static_cast<std::size_t>(_countZ));
    for (int x = 0; x < _countX; ++x) {
        for (int z = 0; z < _countZ; ++z) {
            if (const Environment::Map::Chunk* chunk = chunks.Find({x, z})) {
                _items[IndexOf({x, z})] = placer.ItemsOf(*chunk);
            }
        }
    }
}

TuvraClient::Network::IntPoint MapItems::ChunkOf(float x, float z) const {
    return _transformation.WorldToChunkPos(Platform::Scene::Vector3(x, 0.0f, z));
}

std::span<const WorldItem> MapItems::ItemsIn(TuvraClient::Network::IntPoint chunk) const {
    if (!InGrid(chunk)) {
        return {};
    }
    return _items[IndexOf(chunk)];
}

float MapItems::ChunkSide() const {
    // The divisor is at least 1, so a map without chunks does not divide by zero.
    return Environment::Map::Transformation::MapSize / static_cast<float>(std::max(_countX, 1));
}

std::optional<ItemSlot> MapItems::FindNear(float x, float z, float radius, std::string_view kinds) const {
    if (_items.empty()) {
        return std::nullopt;
    }
    std::optional<ItemSlot> nearest;
    float nearestSquared = std::numeric_limits<float>::max();
    ForChunksAround(x, z, 1, [&](std::size_t chunk, const std::vector<WorldItem>& items) {
        for (std::size_t index = 0; index < items.size(); ++index) {
            const float ox = items[index].X - x;
            const float oz = items[index].Z - z;
            const float squared = ox * ox + oz * oz;
            const bool kindWanted =
                kinds.empty() || kinds.find(items[index].Type.front()) != std::string_view::npos;
            // The strict comparison with the nearest so far lets the first item visited win a tie,
            // while an item exactly on the radius still counts.
            if (items[index].Standing && kindWanted && squared <= radius * radius &&
                squared < nearestSquared) {
                nearestSquared = squared;
                nearest = ItemSlot{chunk, index};
            }
        }
    });
    return nearest;
}

std::optional<ItemSlot> MapItems::FindAt(float x, float z) const {
    std::optional<ItemSlot> found;
    ForChunksAround(x, z, 1, [&](std::size_t chunk, const std::vector<WorldItem>& items) {
        for (std::size_t index = 0; index < items.size() && !found; ++index) {
            // Exact float equality: the caller must pass the very coordinates the item was placed
            // with. Taken items match too, so the caller checks Standing.
            if (items[index].X == x && items[index].Z == z) {
                found = ItemSlot{chunk, index};
            }
        }
    });
    return found;
}

std::optional<ItemSlot> MapItems::FindById(char kind, std::int32_t id, float x, float z,
                                           int chunkRadius) const {
    std::optional<ItemSlot> found;
    ForChunksAround(x, z, chunkRadius, [&](std::size_t chunk, const std::vector<WorldItem>& items) {
        for (std::size_t index = 0; index < items.size() && !found; ++index) {
            const WorldItem& item = items[index];
            // Id() is worked out from the position on each call, so the cheaper tests come first.
            if (item.Standing && item.Type.front() == kind && item.Id() == id) {
                found = ItemSlot{chunk, index};
            }
        }
    });
    return found;
}

std::size_t MapItems::ItemCount() const {
    std::size_t count = 0;
    for (const std::vector<WorldItem>& items : _items) {
        count += items.size();
    }
    return count;
}

} // namespace TuvraServer
