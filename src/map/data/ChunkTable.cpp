/*
 * Keeps chunks in a flat grid with a presence flag per cell, and those outside the grid in a map.
 * Reset fixes the grid's size, and TryAdd and Find then choose the store by the same InGrid test,
 * so a chunk is looked up where it was added.
 */
#include "map/data/ChunkTable.h"

#include <algorithm>
#include <memory>

namespace Environment::Map {

void ChunkTable::Reset(int countX, int countZ) {
    _countX = std::max(countX, 0);
    _countZ = std::max(countZ, 0);
    const std::size_t cells = static_cast<std::size_t>(_countX) * static_cast<std::size_t>(_countZ);
    // The grid only grows. Old chunks stay in their cells, but the cleared flags hide them until
    // TryAdd rebuilds the cell.
    if (_grid.size() < cells) {
        _grid.resize(cells);
    }
    _present.assign(cells, 0);
    _outside.clear();
    _size = 0;
}

Chunk* ChunkTable::TryAdd(int x, int z, std::size_t expectedTiles) {
    if (InGrid(x, z)) {
        // Cells run along z first: in a 3 by 4 grid, (2, 1) has index 2 * 4 + 1 = 9.
        const std::size_t index = IndexOf(x, z);
        if (_present[index] != 0) {
            return nullptr;
        }
        _present[index] = 1;
        // Built in place: a move would copy the inline tile storage of a chunk that has no tiles yet.
        std::destroy_at(&_grid[index]);
        std::construct_at(&_grid[index], x, z, expectedTiles);
        ++_size;
        return &_grid[index];
    }
    auto [placed, added] = _outside.try_emplace({x, z}, x, z, expectedTiles);
    if (!added) {
        return nullptr;
    }
    ++_size;
    return &placed->second;
}

const Chunk* ChunkTable::Find(TuvraClient::Network::IntPoint id) const {
    if (InGrid(id.x, id.y)) {
        const std::size_t index = IndexOf(id.x, id.y);
        return _present[index] != 0 ? &_grid[index] : nullptr;
    }
    auto found = _outside.find({id.x, id.y});
    return found != _outside.end() ? &found->second : nullptr;
}

} // namespace Environment::Map
