/*
 * Sorts tile kinds into groups and tells which sides a road or river joins, before and after a
 * turn.
 */
#include "tools/mapgen/TileGrid.h"

namespace Tuvra::Tools {

bool IsRoadKind(TileKind kind) {
    // Relies on the enum order: a kind inserted between RoadStraight and RoadEnd counts as road.
    return kind >= TileKind::RoadStraight && kind <= TileKind::RoadEnd;
}

bool IsWaterKind(TileKind kind) {
    return kind >= TileKind::DeepWater && kind <= TileKind::RiverCorner;
}

bool IsWalkableKind(TileKind kind) {
    return !IsWaterKind(kind);
}

SideMask OpenSides(TileKind kind) {
    constexpr SideMask N = 1u << North, E = 1u << East, S = 1u << South, W = 1u << West;
    switch (kind) {
    case TileKind::RoadStraight:
    case TileKind::RiverStraight:
        return N | S;
    case TileKind::RoadCorner:
    case TileKind::RiverCorner:
        return N | E;
    case TileKind::RoadJunction:
        return N | E | S;
    case TileKind::RoadCrossing:
        return N | E | S | W;
    case TileKind::RoadEnd:
        return N;
    default:
        return 0;
    }
}

SideMask TurnSides(SideMask mask, int direction) {
    const int quarters = ((direction / 90) % 4 + 4) % 4;
    // Rotates within four bits: 9 (north and west) turned by 90 gives 18 | 1, cut to 3, north and
    // east.
    return ((mask << quarters) | (mask >> (4 - quarters))) & 0xfu;
}

} // namespace Tuvra::Tools
