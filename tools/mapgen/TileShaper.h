#pragma once

#include "tools/mapgen/MapLayers.h"

namespace Tuvra::Tools {

// Chooses every tile's kind and direction from the layers: roads and rivers turned to join their
// neighbours, shores turned so their land side faces the land, sand along the water, then the ground.
class TileShaper {
public:
    // Narrow water that no shore tile can draw (land on opposite sides, or on three) becomes land first.
    static void SmoothWater(MapLayers& layers);
    static TileGrid Shape(const MapLayers& layers);

    // The kind and direction whose open sides are `open` among `kinds` (tried in order), if any.
    static bool Fit(SideMask open, std::initializer_list<TileKind> kinds, Tile& out);
};

} // namespace Tuvra::Tools
