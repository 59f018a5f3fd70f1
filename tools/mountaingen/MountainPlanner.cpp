/*
 * Chooses mountain places on a map's rocky ground from a seed. The chunks are flattened into a
 * sorted table of tile kinds, rocky tiles become candidates, and the shuffled candidates are
 * accepted one by one if they keep their distance from earlier mountains and from roads, water and
 * the map's edge. Format then turns the result into text.
 */
#include "tools/mountaingen/MountainPlanner.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <utility>

namespace Tuvra::Tools {
namespace {

// These repeat the numbers of TileKind in tools/mapgen/TileGrid.h and must stay in step with them.
constexpr std::uint8_t RockyGround = 4;
constexpr std::uint8_t FirstRoad = 5;
constexpr std::uint8_t LastRoad = 9;
constexpr std::uint8_t Plaza = 17;
constexpr int TileSide = 5;

using TileKinds = std::map<std::pair<int, int>, std::uint8_t>;

// Advances the caller's state, so both shuffles in Plan draw from one sequence and swapping their
// order would change the mountains a seed gives.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Every tile of the map by its grid place; a tile no chunk holds is missing.
TileKinds KindsOf(const Environment::Map::ChunkTable& chunks) {
    TileKinds kinds;
    for (int cx = 0; cx < chunks.GridCountX(); ++cx) {
        for (int cz = 0; cz < chunks.GridCountZ(); ++cz) {
            if (const Environment::Map::Chunk* chunk = chunks.Find({cx, cz})) {
                for (const Environment::Map::ChunkTile& tile : chunk->Tiles()) {
                    kinds[{tile.Point().x, tile.Point().y}] = tile.Type();
                }
            }
        }
    }
    return kinds;
}

// Tests the whole square, 25 tiles for radius 2. A missing tile fails it, which keeps places away
// from the map's edge and from absent chunks.
bool AllAround(const TileKinds& kinds, int x, int z, int radius, bool (*test)(std::uint8_t)) {
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dz = -radius; dz <= radius; ++dz) {
            auto found = kinds.find({x + dx, z + dz});
            if (found == kinds.end() || !test(found->second)) {
                return false;
            }
        }
    }
    return true;
}

bool IsRocky(std::uint8_t kind) {
    return kind == RockyGround;
}
bool IsOpen(std::uint8_t kind) {
    const bool road = (kind >= FirstRoad && kind <= LastRoad) || kind == Plaza;
    const bool water = Environment::Map::ChunkTile::IsWaterKind(kind);
    return !road && !water;
}

} // namespace

std::vector<MountainInfo> MountainPlanner::Plan(const Environment::Map::ChunkTable& chunks,
                                                std::uint64_t seed) {
    const TileKinds kinds = KindsOf(chunks);
    std::vector<std::pair<int, int>> candidates;
    // The map iterates in sorted order, so the candidates enter the shuffle in the same order each
    // run.
    for (const auto& [place, kind] : kinds) {
        // Every third tile is enough to find places and keeps the scan short.
        if (kind == RockyGround && place.first % 3 == 0 && place.second % 3 == 0) {
            candidates.push_back(place);
        }
    }
    std::uint64_t state = seed;
    // Fisher-Yates shuffle: each step swaps the last open slot with one at or below it. Lists of
    // zero or one entry draw nothing.
    for (std::size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[Mix(state) % i]);
    }
    std::vector<int> subtypes(Templates);
    std::iota(subtypes.begin(), subtypes.end(), 0);
    for (std::size_t i = subtypes.size(); i > 1; --i) {
        std::swap(subtypes[i - 1], subtypes[Mix(state) % i]);
    }

    std::vector<MountainInfo> mountains;
    for (const auto& [x, z] : candidates) {
        if (static_cast<int>(mountains.size()) == MaxMountains) {
            break;
        }
        const bool spaced = std::all_of(mountains.begin(), mountains.end(), [&](const MountainInfo& other) {
            // Stored positions are world units, so they are divided back to tiles: a mountain at
            // (50, -20) is tile (10, -4), and candidate (13, 0) is 3 + 4 = 7 away.
            return std::abs(other.x / TileSide - x) + std::abs(other.z / TileSide - z) >= Spacing;
        });
        if (spaced && AllAround(kinds, x, z, RockyRadius, IsRocky) &&
            AllAround(kinds, x, z, ClearRadius, IsOpen)) {
            // Subtypes are dealt in shuffled order and repeat only after all have been used.
            mountains.push_back(
                {0, subtypes[mountains.size() % subtypes.size()], x * TileSide, z * TileSide});
        }
    }
    return mountains;
}

// One line per mountain, such as "0 2 50 -20", with no newline at the end; an empty list gives an
// empty text.
std::string MountainPlanner::Format(const std::vector<MountainInfo>& mountains) {
    std::string text;
    for (const MountainInfo& mountain : mountains) {
        if (!text.empty()) {
            text += '\n';
        }
        text += std::to_string(mountain.type) + ' ' + std::to_string(mountain.subtype) + ' ' +
                std::to_string(mountain.x) + ' ' + std::to_string(mountain.z);
    }
    return text;
}

} // namespace Tuvra::Tools
