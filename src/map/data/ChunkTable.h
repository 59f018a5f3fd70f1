#pragma once

#include "map/data/Chunk.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Environment::Map {

// The chunks of one map by chunk coordinates, behaving as a dictionary: a chunk is present or absent,
// and a second chunk at taken coordinates is refused.
//
// Chunks inside the grid that the map file's header announces sit in one flat array indexed by their
// coordinates, with a presence flag each, so a lookup is an index and a whole map is one allocation.
// Chunks a file places outside its own grid are kept in a small ordered side table, so nothing the
// dictionary would hold is lost.
class ChunkTable {
public:
    ChunkTable() = default;

    // Drops every chunk and sets the grid that the flat array covers. The array's memory is kept for
    // the next map of the same size.
    void Reset(int countX, int countZ);
    void Clear() { Reset(0, 0); }

    // Adds an empty chunk at (x, z) and returns it, or nullptr (and nothing changes) when the
    // coordinates are taken.
    Chunk* TryAdd(int x, int z, std::size_t expectedTiles = Chunk::TilesPerChunk);

    const Chunk* Find(TuvraClient::Network::IntPoint id) const;
    bool Contains(TuvraClient::Network::IntPoint id) const { return Find(id) != nullptr; }
    std::size_t Size() const { return _size; }

    int GridCountX() const { return _countX; }
    int GridCountZ() const { return _countZ; }

private:
    bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < _countX && z < _countZ; }
    std::size_t IndexOf(int x, int z) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_countZ) + static_cast<std::size_t>(z);
    }

    int _countX = 0;
    int _countZ = 0;
    std::size_t _size = 0;
    std::vector<Chunk> _grid;
    std::vector<std::uint8_t> _present;
    std::map<std::pair<int, int>, Chunk> _outside;
};

} // namespace Environment::Map
