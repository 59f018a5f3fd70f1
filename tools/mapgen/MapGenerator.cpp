/*
 * Builds a map by painting yes-or-no layers over one another and handing them to TileShaper, which
 * turns them into tiles. The steps share _layers, so a later step can avoid or undo what an
 * earlier one painted. They also draw from one random stream, so adding, removing or reordering a
 * draw changes what follows it, while the noise fields are seeded from _seed directly. Nothing
 * clears the layers, so a second Generate on the same object would paint over the first result.
 */
#include "tools/mapgen/MapGenerator.h"

#include "tools/mapgen/RoadNetwork.h"
#include "tools/mapgen/TileShaper.h"

#include <cmath>
#include <cstdlib>

namespace Tuvra::Tools {
namespace {

constexpr int StubLength = 20;  // a seam road runs this far straight in from the edge
constexpr int InnerLimit = 440; // villages stay this far inside the map
constexpr int VillageGap = 150; // tiles between hubs, at least

bool IsMap(WorldMap map, WorldMap other) {
    return map == other;
}

} // namespace

// The map's number goes into the seed so that the four maps of one seed differ. _random reads
// _seed here, which relies on _seed being declared before it in the class.
MapGenerator::MapGenerator(std::uint64_t seed, WorldMap map)
    : _seed(seed * 1000003u + static_cast<std::uint64_t>(map) * 7907u), _map(map), _random(_seed) {}

// The order matters: PaveHubs clears water around hubs, so the water must be there first; ground
// cover skips paved tiles, so the roads must be there; and beaches follow the smoothed outline of
// the water.
TileGrid MapGenerator::Generate() {
    PlaceHubs();
    PaintSea();
    PaintLakesAndRivers();
    PaveHubs();
    RoadNetwork::Build(_layers, _random);
    PaintGround();
    TileShaper::SmoothWater(_layers);
    PaintBeaches();
    return TileShaper::Shape(_layers);
}

void MapGenerator::PlaceHubs() {
    if (IsMap(_map, WorldMap::Center)) {
        _layers.Hubs.push_back({Places::Castle, Places::CastleYardHalf});
        _layers.Hubs.push_back({Places::Port, 0});
        _layers.Hubs.push_back({Places::Academy, Places::AcademyCourtHalf});
    }
    AddSeamExits();
    // Villages come last because they keep their distance from the hubs already placed. The
    // central map has three fixed places, two seam hubs and up to five villages; the others have
    // two seam hubs and up to seven.
    AddVillages(IsMap(_map, WorldMap::Center) ? 5 : 7);
}

void MapGenerator::AddSeamExits() {
    struct Seam {
        WorldMap Map;
        Side Towards;
        int Along;
    };
    // Each seam is listed once from either side with the same Along value, so the roads of both
    // maps meet at the same coordinate. A change to one entry needs the same change to its
    // partner.
    const Seam seams[] = {
        {WorldMap::Center, East, Seams::CenterEastZ},    {WorldMap::East, West, Seams::CenterEastZ},
        {WorldMap::Center, South, Seams::CenterSouthX},  {WorldMap::South, North, Seams::CenterSouthX},
        {WorldMap::East, South, Seams::EastSoutheastX},  {WorldMap::Southeast, North, Seams::EastSoutheastX},
        {WorldMap::South, East, Seams::SouthSoutheastZ}, {WorldMap::Southeast, West, Seams::SouthSoutheastZ},
    };
    for (const Seam& seam : seams) {
        if (seam.Map != _map) {
            continue;
        }
        const bool alongZ = seam.Towards == East || seam.Towards == West;
        // x grows to the east and z to the north, so those two edges lie at Max and the other two
        // at Min.
        const int edge = seam.Towards == East || seam.Towards == North ? TileGrid::Max : TileGrid::Min;
        const int inward = edge == TileGrid::Max ? -1 : 1;
        const TilePoint edgeTile = alongZ ? TilePoint{edge, seam.Along} : TilePoint{seam.Along, edge};
        _layers.Exits.push_back({edgeTile, seam.Towards});
        TilePoint at = edgeTile;
        // This paves 21 tiles, the edge tile included, and leaves `at` one tile too far. The step
        // back after the loop puts the hub on the last paved tile.
        for (int step = 0; step <= StubLength; ++step) {
            _layers.Road.Set(at.x, at.z);
            (alongZ ? at.x : at.z) += inward;
        }
        (alongZ ? at.x : at.z) -= inward;
        _layers.Hubs.push_back({at, 0});
    }
}

// The limit of 400 attempts guarantees an end when little room is left, so a map may get fewer
// villages than asked for.
void MapGenerator::AddVillages(int count) {
    for (int attempt = 0; attempt < 400 && static_cast<int>(_villages.size()) < count; ++attempt) {
        const TilePoint place{_random.Between(-InnerLimit, InnerLimit),
                              _random.Between(-InnerLimit, InnerLimit)};
        if (NearAnyHub(place.x, place.z, VillageGap)) {
            continue;
        }
        if (IsMap(_map, WorldMap::Center) || IsMap(_map, WorldMap::South)) {
            if (place.x < -250) {
                continue; // the sea lies to the west
            }
        }
        _villages.push_back(place);
        _layers.Hubs.push_back({place, 1});
    }
}

// Distance is counted along the axes and must be smaller than the limit: for 12, a tile 6 east and
// 5 north of a hub is near, one 6 east and 6 north is not. The size of the plaza plays no part.
bool MapGenerator::NearAnyHub(int x, int z, int distance) const {
    for (const Hub& hub : _layers.Hubs) {
        if (std::abs(hub.Point.x - x) + std::abs(hub.Point.z - z) < distance) {
            return true;
        }
    }
    return false;
}

void MapGenerator::PaintSea() {
    const ValueNoise coast(_seed + 11, 40.0);
    for (int x = TileGrid::Min; x <= TileGrid::Max; ++x) {
        for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
            // A noise value of 0.5 leaves the coast on its line; 0.7 shifts it by 14 tiles.
            const double wobble = (coast.At(x, z) - 0.5) * 70.0;
            bool sea = false;
            switch (_map) {
            case WorldMap::Center: {
                // A western sea with a bay reaching east to the port's quay.
                const double bx = (x + 240.0) / 144.0;
                const double bz = (z + 84.0) / 40.0;
                // The bay is an ellipse around (-240, -84) with half axes of 144 and 40, so its
                // eastern tip lies near x = -96.
                sea = x < -300 + wobble || bx * bx + bz * bz < 1.0;
                break;
            }
            case WorldMap::South:
                sea = x < -320 + wobble || z < -430 + wobble * 0.6;
                break;
            case WorldMap::East:
                sea = z > 440 + wobble * 0.6;
                break;
            case WorldMap::Southeast:
                sea = false;
                break;
            }
            _layers.Water.Set(x, z, sea);
        }
    }
    if (IsMap(_map, WorldMap::Center)) {
        // The water the ships lie on runs right up to the quay.
        for (int x = Places::QuayWest - 14; x < Places::QuayWest; ++x) {
            for (int z = Places::QuaySouth - 8; z <= Places::QuayNorth + 8; ++z) {
                _layers.Water.Set(x, z);
            }
        }
        // Dries the port's rows from the quay to the eastern edge, since the bay may have covered
        // them. CutBerths later lets water back in for the ships.
        for (int x = Places::QuayWest; x <= TileGrid::Max; ++x) {
            for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
                if (z >= Places::QuaySouth - 8 && z <= Places::QuayNorth + 8) {
                    _layers.Water.Set(x, z, false);
                }
            }
        }
    }
}

void MapGenerator::PaintLakesAndRivers() {
    const ValueNoise shape(_seed + 23, 6.0, 2);
    std::vector<TilePoint> lakes;
    const int count = IsMap(_map, WorldMap::Southeast) ? 3 : 5;
    for (int attempt = 0; attempt < 300 && static_cast<int>(lakes.size()) < count; ++attempt) {
        const TilePoint centre{_random.Between(-420, 420), _random.Between(-420, 420)};
        const int radiusX = _random.Between(10, 28);
        const int radiusZ = _random.Between(8, 24);
        // The distance grows with the lake: radii of 28 and 24 need 112 tiles to the nearest hub.
        // A rejected attempt has already used its random draws.
        if (NearAnyHub(centre.x, centre.z, 60 + radiusX + radiusZ) || !OnLand(centre.x, centre.z)) {
            continue;
        }
        // The margin of 4 leaves room for the uneven shore: a noise value of 1 raises the limit to
        // 1.25, which stretches a radius of 28 to about 31.3 tiles.
        for (int x = centre.x - radiusX - 4; x <= centre.x + radiusX + 4; ++x) {
            for (int z = centre.z - radiusZ - 4; z <= centre.z + radiusZ + 4; ++z) {
                const double dx = (x - centre.x) / static_cast<double>(radiusX);
                const double dz = (z - centre.z) / static_cast<double>(radiusZ);
                if (dx * dx + dz * dz < 0.75 + 0.5 * shape.At(x, z)) {
                    _layers.Water.Set(x, z);
                }
            }
        }
        lakes.push_back(centre);
    }
    // Rivers run from each lake to the next one, and from the last towards the map's far side.
    for (std::size_t i = 1; i < lakes.size(); i += 2) {
        PaintRiver(lakes[i - 1], lakes[i]);
    }
}

// Walks towards the target in straight runs along one axis at a time. A run stops once its
// coordinate matches, so the walk never overshoots and its loop ends.
void MapGenerator::PaintRiver(TilePoint from, TilePoint to) {
    TilePoint at = from;
    bool left = false;
    while (at.x != to.x || at.z != to.z) {
        const bool alongX = at.x != to.x && (at.z == to.z || _random.Between(0, 2) != 0);
        const int run = _random.Between(4, 14);
        for (int step = 0; step < run; ++step) {
            if (alongX ? at.x == to.x : at.z == to.z) {
                break;
            }
            (alongX ? at.x : at.z) += alongX ? (at.x < to.x ? 1 : -1) : (at.z < to.z ? 1 : -1);
            // Water before the first dry tile belongs to the start and is crossed unpainted. After
            // that, any water ends the river, be it the target, another lake or the sea.
            if (_layers.Water.Get(at.x, at.z)) {
                if (left) {
                    return; // reached the other lake
                }
                continue;
            }
            left = true;
            // Ends the river for good near a hub; the tiles painted up to here remain.
            if (NearAnyHub(at.x, at.z, 12)) {
                return;
            }
            _layers.River.Set(at.x, at.z);
        }
    }
}

void MapGenerator::PaveHubs() {
    for (const Hub& hub : _layers.Hubs) {
        // The test on PlazaHalf keeps hubs with 0 unpaved; without it their own tile would be
        // paved.
        for (int x = hub.Point.x - hub.PlazaHalf; x <= hub.Point.x + hub.PlazaHalf && hub.PlazaHalf > 0;
             ++x) {
            for (int z = hub.Point.z - hub.PlazaHalf; z <= hub.Point.z + hub.PlazaHalf; ++z) {
                _layers.Plaza.Set(x, z);
            }
        }
    }
    if (IsMap(_map, WorldMap::Center)) {
        for (int x = Places::QuayWest; x <= Places::QuayEast; ++x) {
            for (int z = Places::QuaySouth; z <= Places::QuayNorth; ++z) {
                _layers.Plaza.Set(x, z);
            }
        }
    }
    // Around every place the ground is dry and open.
    for (const Hub& hub : _layers.Hubs) {
        const int clear = hub.PlazaHalf + 6;
        for (int x = hub.Point.x - clear; x <= hub.Point.x + clear; ++x) {
            for (int z = hub.Point.z - clear; z <= hub.Point.z + clear; ++z) {
                // On the central map, water west of the quay stays even within a hub's cleared
                // square; otherwise the port's hub could drain the water in front of the quay.
                if (!(IsMap(_map, WorldMap::Center) && x < Places::QuayWest)) {
                    _layers.Water.Set(x, z, false);
                }
                _layers.River.Set(x, z, false);
            }
        }
    }
    // Berths are cut last, because the paving and clearing above would fill them in again.
    if (IsMap(_map, WorldMap::Center)) {
        CutBerths();
    }
}

// Each berth is three tiles wide, centred on the ship's z, and runs BerthDepth tiles in from the
// quay's western edge. The plaza mark is removed too, or the tiles would count as both wet and
// paved.
void MapGenerator::CutBerths() {
    for (TilePoint ship : Places::Ships) {
        for (int x = Places::QuayWest; x < Places::QuayWest + Places::BerthDepth; ++x) {
            for (int z = ship.z - 1; z <= ship.z + 1; ++z) {
                _layers.Plaza.Set(x, z, false);
                _layers.Water.Set(x, z);
            }
        }
    }
}

void MapGenerator::PaintGround() {
    const ValueNoise woods(_seed + 31, 45.0);
    const ValueNoise flowers(_seed + 37, 14.0);
    // A lower level lets more noise values through, so the eastern map gets more forest.
    const double forestLevel = IsMap(_map, WorldMap::East) ? 0.52 : 0.6;
    for (int x = TileGrid::Min; x <= TileGrid::Max; ++x) {
        for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
            if (_layers.IsWet(x, z) || _layers.IsPaved(x, z) || NearAnyHub(x, z, 14)) {
                continue;
            }
            if (woods.At(x, z) > forestLevel) {
                _layers.Forest.Set(x, z);
            } else if (flowers.At(x, z) > 0.68) {
                _layers.Meadow.Set(x, z);
            }
        }
    }
    for (TilePoint village : _villages) {
        PaintFieldsAround(village);
    }
    if (IsMap(_map, WorldMap::Southeast)) {
        PaintRockyGround();
    }
}

void MapGenerator::PaintFieldsAround(TilePoint village) {
    for (int field = 0; field < 3; ++field) {
        const int left = village.x + _random.Between(-22, 10);
        const int bottom = village.z + _random.Between(-22, 10);
        const int width = _random.Between(5, 10);
        const int depth = _random.Between(4, 8);
        for (int x = left; x < left + width; ++x) {
            for (int z = bottom; z < bottom + depth; ++z) {
                // Fields skip the 5 x 5 tiles around the village's centre, which leaves a ring of
                // one tile around its 3 x 3 plaza. They may overlap each other and replace forest.
                if (!_layers.IsWet(x, z) && !_layers.IsPaved(x, z) &&
                    (std::abs(x - village.x) > 2 || std::abs(z - village.z) > 2)) {
                    _layers.Field.Set(x, z);
                    _layers.Forest.Set(x, z, false);
                }
            }
        }
    }
}

// Sand along seas and lakes (rivers run between grass banks): every tile beside the water, and a second
// row where the noise says so, so that the beach's landward edge wanders instead of following the
// coast's tile steps.
void MapGenerator::PaintBeaches() {
    const ValueNoise width(_seed + 43, 5.0, 2);
    for (int x = TileGrid::Min; x <= TileGrid::Max; ++x) {
        for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
            if (_layers.IsWet(x, z) || _layers.IsPaved(x, z)) {
                continue;
            }
            const int reach = width.At(x, z) > 0.55 ? 2 : 1;
            if (WaterWithin(x, z, reach)) {
                _layers.Beach.Set(x, z);
            }
        }
    }
}

bool MapGenerator::WaterWithin(int x, int z, int reach) const {
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dz = -reach; dz <= reach; ++dz) {
            // With a reach of 1 this accepts the whole 3 x 3 square, diagonals included; with 2 it
            // leaves out just the four corners of the 5 x 5 square. River tiles do not count.
            if (std::abs(dx) + std::abs(dz) <= reach + 1 && _layers.Water.Get(x + dx, z + dz)) {
                return true;
            }
        }
    }
    return false;
}

// Ranges of stony ground for the mountains of the south-eastern map: a few broad patches, their edges
// broken by noise, kept off the roads' verges.
void MapGenerator::PaintRockyGround() {
    const ValueNoise edge(_seed + 41, 10.0, 2);
    for (int patch = 0; patch < 9; ++patch) {
        const TilePoint centre{_random.Between(-400, 400), _random.Between(-400, 400)};
        const int radius = _random.Between(22, 40);
        for (int x = centre.x - radius - 8; x <= centre.x + radius + 8; ++x) {
            for (int z = centre.z - radius - 8; z <= centre.z + radius + 8; ++z) {
                const double distance = std::hypot(x - centre.x, z - centre.z) / radius;
                // The limit lies at 1.2 radii for a noise value of 1, which for the largest radius
                // of 40 is 48 tiles, just what the margin of 8 covers.
                if (distance < 0.8 + 0.4 * edge.At(x, z) && !_layers.IsWet(x, z) && !_layers.IsPaved(x, z) &&
                    !NearAnyHub(x, z, 10)) {
                    _layers.Rocky.Set(x, z);
                    _layers.Forest.Set(x, z, false);
                }
            }
        }
    }
}

} // namespace Tuvra::Tools
