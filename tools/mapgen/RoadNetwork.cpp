#include "tools/mapgen/RoadNetwork.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace Tuvra::Tools {
namespace {

using Path = std::vector<TilePoint>;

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
    const Path candidates[] = {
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

void RoadNetwork::Build(MapLayers& layers, Random& random) {
    const std::vector<Hub>& hubs = layers.Hubs;
    if (hubs.empty()) {
        return;
    }
    // Prim's tree: each step links the nearest hub not yet reached to the one of the tree it is nearest.
    std::vector<bool> reached(hubs.size(), false);
    std::vector<int> nearest(hubs.size(), std::numeric_limits<int>::max());
    std::vector<std::size_t> via(hubs.size(), 0);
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
        Link(layers, hubs[via[next]].Point, hubs[next].Point, random);
        for (std::size_t i = 0; i < hubs.size(); ++i) {
            const int distance = Distance(hubs[next].Point, hubs[i].Point);
            if (!reached[i] && distance < nearest[i]) {
                nearest[i] = distance;
                via[i] = next;
            }
        }
    }
}

} // namespace Tuvra::Tools
