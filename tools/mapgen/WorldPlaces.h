#pragma once

#include <array>
#include <string_view>

namespace Tuvra::Tools {

// The four maps, numbered as the client and server number them, laid out two by two:
// Center (north-west), East (north-east), South (south-west), Southeast (south-east).
enum class WorldMap : int { Center = 0, South = 1, East = 2, Southeast = 3 };
constexpr std::array<WorldMap, 4> AllMaps = {WorldMap::Center, WorldMap::South, WorldMap::East,
                                             WorldMap::Southeast};

// Packaged resource names of the maps (under the generated folder, with ".bytes" and ".png").
constexpr std::string_view ResourceNameOf(WorldMap map) {
    switch (map) {
    case WorldMap::Center:
        return "maps/center";
    case WorldMap::South:
        return "maps/south";
    case WorldMap::East:
        return "maps/east";
    case WorldMap::Southeast:
        return "maps/southeast";
    }
    return "";
}

struct TilePoint {
    int x;
    int z;
};

// The places that matter, in tile coordinates (world = 5 x tile) of their own map. The castle, port and
// academy stand on the central map, and the client and server put their buildings and ships at these
// same places: keep them in step with the building templates and the ships' spawn positions.
namespace Places {
// The castle at the map's centre: a yard of CastleYardHalf tiles to each side of it.
constexpr TilePoint Castle = {0, 0};
constexpr int CastleYardHalf = 4;
// The port building on its quay; the quay's west edge meets the water of the bay.
constexpr TilePoint Port = {-93, -84};
constexpr int QuayWest = -97;
constexpr int QuayEast = -90;
constexpr int QuaySouth = -92;
constexpr int QuayNorth = -76;
// The academy, north-east of the castle, with its court.
constexpr TilePoint Academy = {60, 120};
constexpr int AcademyCourtHalf = 3;
// The two ships lie in the bay at world (-490, 0, -395) and (-493, 0, -447).
constexpr TilePoint Ship1 = {-98, -79};
constexpr TilePoint Ship2 = {-99, -89};
// Each ship lies in a berth cut into the quay: the ship's row and one row to each side, BerthDepth tiles
// in from the quay's west edge, so a ship turned towards the quay has water under its bow.
constexpr int BerthDepth = 2;
constexpr std::array<TilePoint, 2> Ships = {Ship1, Ship2};
} // namespace Places

// Where the roads cross the edges between neighbouring maps: the tile coordinate along the edge, the same
// on both sides of it (the crossing keeps that coordinate).
namespace Seams {
constexpr int CenterEastZ = 40;      // Center's east edge, East's west edge
constexpr int CenterSouthX = 60;     // Center's south edge, South's north edge
constexpr int EastSoutheastX = -30;  // East's south edge, Southeast's north edge
constexpr int SouthSoutheastZ = -50; // South's east edge, Southeast's west edge
} // namespace Seams

} // namespace Tuvra::Tools
