#pragma once

#include "map/data/ChunkTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tuvra::Tools {

// One mountain of the packaged list: its type, its template (subtype) and its world place.
struct MountainInfo {
    int type = 0;
    int subtype = 0;
    int x = 0;
    int z = 0;
};

// Chooses where the mountains of a map stand: on tiles whose whole neighbourhood is rocky ground, with
// no road or water near, spread apart, each a different template while there are templates left.
class MountainPlanner {
public:
    static constexpr int MaxMountains = 14;
    static constexpr int Templates = 14;
    static constexpr int RockyRadius = 3;  // tiles around the place that must be rocky ground
    static constexpr int ClearRadius = 10; // tiles around the place with no road or water
    static constexpr int Spacing = 30;     // tiles between two mountains, at least

    static std::vector<MountainInfo> Plan(const Environment::Map::ChunkTable& chunks, std::uint64_t seed);

    // The list text: one "type subtype x z" line per mountain, lines joined by a line feed and no line
    // feed after the last, so that every piece between line feeds is a mountain.
    static std::string Format(const std::vector<MountainInfo>& mountains);
};

} // namespace Tuvra::Tools
