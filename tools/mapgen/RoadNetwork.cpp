#include "tools/mapgen/RoadNetwork.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace Tuvra::Tools {
namespace {

using Path = std::vector<TilePoint>;

constexpr int LoopReach = 380; // tiles, at most, of a road that closes a loop

int Distance(TilePoint a, TilePoint b) {
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

void StepTo(Path& path, TilePoint target) {
    TilePoint at = path.back();
    while (at.x != target.x) {
        at.x += at.x < target.x ? 1 : -1;
        path.push_back(at);
    }
    while (at.z != target.z) {
        at.z += at.z < target.z ? 1 : -1;
        path.push_back(at);
    }
}

// A path through the given corners, one tile at a time.
Path Through(TilePoint from, std::initializer_list<TilePoint> corners) {
    Path path{from};
    for (TilePoint corner : corners) {
        StepTo(path, corner);
    }
    return path;
}

// A winding path: runs of a random length along x and z in turn, always towards the target, so it never
// runs beside itself.
Path Winding(TilePoint from, TilePoint to, Random& random) {
    Path path{from};
    bool alongX = random.Between(0, 1) == 0;
    while (path.back().x != to.x || path.back().z != to.z) {
        TilePoint corner = path.back();
        const int run = random.Between(12, 45);
        if (alongX) {
            corner.x += std::clamp(to.x - corner.x, -run, run);
        } else {
            corner.z += std::clamp(to.z - corner.z, -run, run);
        }
        StepTo(path, corner);
        alongX = !alongX;
    }
    return path;
}

int Cost(const MapLayers& layers, const Path& path) {
    int cost = 0;
    for (TilePoint tile : path) {
        cost += layers.Water.Get(tile.x, tile.z) ? 40 : layers.River.Get(tile.x, tile.z) ? 8 : 1;
    }
    return cost;
}

void Lay(MapLayers& layers, const Path& path) {
    for (TilePoint tile : path) {
        layers.Road.Set(tile.x, tile.z);
        layers.River.Set(tile.x, tile.z, false);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                layers.Water.Set(tile.x + dx, tile.z + dz, false);
            }
        }
    }
}

} // namespace

void RoadNetwork::Link(MapLayers& layers, TilePoint from, TilePoint to, Random& random) {
    const int midX = from.x + (to.x - from.x) * random.Between(30, 70) / 100;
    const int midZ = from.z + (to.z - from.z) * random.Between(30, 70) / 100;
    // On dry land every candidate is as long as the others, and the first, winding ones win.
    const Path candidates[] = {
        Winding(from, to, random),
        Winding(from, to, random),
        Through(from, {{to.x, from.z}, to}),
        Through(from, {{from.x, to.z}, to}),
        Through(from, {{midX, from.z}, {midX, to.z}, to}),
        Through(from, {{from.x, midZ}, {to.x, midZ}, to}),
    };
    const Path* best = &candidates[0];
    for (const Path& candidate : candidates) {
        if (Cost(layers, candidate) < Cost(layers, *best)) {
            best = &candidate;
        }
    }
    Lay(layers, *best);
}

// A tree alone leaves long detours; each hub also gets a road to its nearest hub it is not yet linked to
// directly, when that one is near enough, which closes loops and makes crossings.
void RoadNetwork::AddLoops(MapLayers& layers, std::set<std::pair<std::size_t, std::size_t>>& linked,
                           Random& random) {
    const std::vector<Hub>& hubs = layers.Hubs;
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = 0; j < hubs.size(); ++j) {
            if (j != i && !linked.count({std::min(i, j), std::max(i, j)}) &&
                (best == i ||
                 Distance(hubs[i].Point, hubs[j].Point) < Distance(hubs[i].Point, hubs[best].Point))) {
                best = j;
            }
        }
        if (best != i && Distance(hubs[i].Point, hubs[best].Point) < LoopReach) {
            linked.insert({std::min(i, best), std::max(i, best)});
            Link(layers, hubs[i].Point, hubs[best].Point, random);
        }
    }
}

void RoadNetwork::Build(MapLayers& layers, Random& random) {
    const std::vector<Hub>& hubs = layers.Hubs;
    if (hubs.empty()) {
        return;
    }
    // Prim's tree: each step links the nearest hub not yet reached to the one of the tree it is nearest.
    std::vector<bool> reached(hubs.size(), false);
    std::vector<int> nearest(hubs.size(), std::numeric_limits<int>::max());
    std::vector<std::size_t> via(hubs.size(), 0);
    std::set<std::pair<std::size_t, std::size_t>> linked;
    reached[0] = true;
    for (std::size_t i = 1; i < hubs.size(); ++i) {
        nearest[i] = Distance(hubs[0].Point, hubs[i].Point);
    }
    for (std::size_t added = 1; added < hubs.size(); ++added) {
        std::size_t next = 0;
        int best = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < hubs.size(); ++i) {
            if (!reached[i] && nearest[i] < best) {
                best = nearest[i];
                next = i;
            }
        }
        reached[next] = true;
        linked.insert({std::min(next, via[next]), std::max(next, via[next])});
        Link(layers, hubs[via[next]].Point, hubs[next].Point, random);
        for (std::size_t i = 0; i < hubs.size(); ++i) {
            const int distance = Distance(hubs[next].Point, hubs[i].Point);
            if (!reached[i] && distance < nearest[i]) {
                nearest[i] = distance;
                via[i] = next;
            }
        }
    }
    AddLoops(layers, linked, random);
}

} // namespace Tuvra::Tools
