#pragma once

#include "tools/mapgen/TileGrid.h"
#include "tools/mapgen/WorldPlaces.h"

#include <vector>

namespace Tuvra::Tools {

// A place roads lead to: its tile and the half size of the paved square around it (0: none).
struct Hub {
    TilePoint Point;
    int PlazaHalf = 0;
};

// A road leaving the map over one of its edges, at the seam it shares with the neighbouring map.
struct EdgeExit {
    TilePoint Edge; // the road's last tile on this map
    Side Towards;   // the side of that tile that opens onto the neighbour
};

// What the generator decides about each tile before the tile kinds are chosen.
struct MapLayers {
    TileMask Water; // seas and lakes
    TileMask River;
    TileMask Road;
    TileMask Plaza;
    TileMask Forest;
    TileMask Meadow;
    TileMask Rocky;
    TileMask Field;
    TileMask Beach; // sand along seas and lakes
    std::vector<Hub> Hubs;
    std::vector<EdgeExit> Exits;

    bool IsWet(int x, int z) const { return Water.Get(x, z) || River.Get(x, z); }
    bool IsPaved(int x, int z) const { return Road.Get(x, z) || Plaza.Get(x, z); }
};

} // namespace Tuvra::Tools
