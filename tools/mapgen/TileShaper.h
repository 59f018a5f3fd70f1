#pragma once

#include "tools/mapgen/MapLayers.h"

namespace Tuvra::Tools {

// Chooses every tile's kind and direction from the layers: roads and rivers turned to join their
// neighbours, shores turned so their land side faces the land, sand along the water, then the ground.
class TileShaper {
public:
    // Water that no shore tile can draw (land at all four corners, or at two opposite ones) becomes land
    // first, until every sea and lake tile has a shore shape.
    static void SmoothWater(MapLayers& layers);
    // Whether a shore tile exists for a water tile whose land corners (bit 0 north-east, then clockwise)
    // are `landCorners`.
    static bool HasShoreShape(SideMask landCorners);
    static TileGrid Shape(const MapLayers& layers);

    // The kind and direction whose open sides are `open` among `kinds` (tried in order), if any.
    static bool Fit(SideMask open, std::initializer_list<TileKind> kinds, Tile& out);
};

} // namespace Tuvra::Tools
