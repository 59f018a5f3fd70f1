#pragma once

#include "tools/mapgen/MapLayers.h"
#include "tools/mapgen/Random.h"

#include <cstddef>
#include <set>
#include <utility>

namespace Tuvra::Tools {

// Links every hub of a map by roads: a spanning tree of the hubs by distance and a few loops, each link
// drawn as the one of a few right-angled paths that crosses the least water. Roads are laid over what was
// there: through a lake they are causeways with a bank of land on both sides, over a river a ford.
class RoadNetwork {
public:
    static void Build(MapLayers& layers, Random& random);

private:
    static void AddLoops(MapLayers& layers, std::set<std::pair<std::size_t, std::size_t>>& linked,
                         Random& random);
    static void Link(MapLayers& layers, TilePoint from, TilePoint to, Random& random);
};

} // namespace Tuvra::Tools
