#include "tools/mapgen/TileShaper.h"

namespace Tuvra::Tools {
namespace {

constexpr SideMask Bit(int side) {
    return 1u << side;
}

// The corners (diagonal neighbours) in clockwise order, so that a quarter turn steps from one to the next.
enum Corner : int { NorthEast = 0, SouthEast = 1, SouthWest = 2, NorthWest = 3 };
constexpr int DiagonalDx[] = {1, 1, -1, -1};
constexpr int DiagonalDz[] = {1, -1, -1, 1};

// Land that water meets with a beach. Roads win over the water under them (fords); paved squares (the
// quay, yards) meet the water with a stone wall, so the water beside them stays open.
bool IsLand(const MapLayers& layers, int x, int z) {
    return TileGrid::Contains(x, z) && !layers.Plaza.Get(x, z) &&
           (layers.Road.Get(x, z) || !layers.IsWet(x, z));
}

// The corners of a water tile that touch land: a corner is land when any of the three other tiles
// around it is. Neighbouring tiles agree on the corners they share, so shore tiles drawn from their
// corners (the shoreline runs between edge midpoints) join into one unbroken coast, and a coast that
// runs diagonally across the grid becomes a straight diagonal line instead of a staircase.
// Land beyond the map's edge counts as water, so seas run off the map without a shore.
SideMask LandCorners(const MapLayers& layers, int x, int z) {
    SideMask mask = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const int dx = DiagonalDx[corner];
        const int dz = DiagonalDz[corner];
        if (IsLand(layers, x + dx, z) || IsLand(layers, x, z + dz) || IsLand(layers, x + dx, z + dz)) {
            mask |= Bit(corner);
        }
    }
    return mask;
}

bool NearLand(const MapLayers& layers, int x, int z, int radius) {
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dz = -radius; dz <= radius; ++dz) {
            if (IsLand(layers, x + dx, z + dz)) {
                return true;
            }
        }
    }
    return false;
}

bool IsExit(const MapLayers& layers, int x, int z, int side) {
    for (const EdgeExit& exit : layers.Exits) {
        if (exit.Edge.x == x && exit.Edge.z == z && exit.Towards == side) {
            return true;
        }
    }
    return false;
}

Tile RoadTile(const MapLayers& layers, int x, int z) {
    SideMask open = 0;
    for (int side = 0; side < 4; ++side) {
        if (layers.IsPaved(x + SideDx[side], z + SideDz[side]) || IsExit(layers, x, z, side)) {
            open |= Bit(side);
        }
    }
    Tile tile{TileKind::Plaza, 0};
    TileShaper::Fit(open,
                    {TileKind::RoadCrossing, TileKind::RoadJunction, TileKind::RoadStraight,
                     TileKind::RoadCorner, TileKind::RoadEnd},
                    tile);
    return tile;
}

Tile RiverTile(const MapLayers& layers, int x, int z) {
    SideMask open = 0;
    for (int side = 0; side < 4; ++side) {
        if (layers.IsWet(x + SideDx[side], z + SideDz[side])) {
            open |= Bit(side);
        }
    }
    // A river's end (at its source, or where a road fords it) runs on straight.
    if (open == Bit(North) || open == Bit(South)) {
        open = Bit(North) | Bit(South);
    } else if (open == Bit(East) || open == Bit(West)) {
        open = Bit(East) | Bit(West);
    }
    Tile tile{TileKind::RiverStraight, 0};
    TileShaper::Fit(open, {TileKind::RiverStraight, TileKind::RiverCorner}, tile);
    return tile;
}

// Shore tiles by their land corners when not turned: the straight shore's two southern corners, the
// outer corner's south-west one, every corner but the north-east one for the inner corner.
Tile WaterTile(const MapLayers& layers, int x, int z) {
    const SideMask corners = LandCorners(layers, x, z);
    if (corners == 0) {
        return {NearLand(layers, x, z, 2) ? TileKind::ShallowWater : TileKind::DeepWater, 0};
    }
    struct Shape {
        TileKind Kind;
        SideMask Corners;
    };
    constexpr Shape shapes[] = {
        {TileKind::ShoreStraight, Bit(SouthEast) | Bit(SouthWest)},
        {TileKind::ShoreOuterCorner, Bit(SouthWest)},
        {TileKind::ShoreInnerCorner, Bit(SouthEast) | Bit(SouthWest) | Bit(NorthWest)},
    };
    for (const Shape& shape : shapes) {
        for (int direction = 0; direction < 360; direction += 90) {
            if (corners == TurnSides(shape.Corners, direction)) {
                return {shape.Kind, static_cast<std::int16_t>(direction)};
            }
        }
    }
    return {TileKind::ShallowWater, 0}; // left by SmoothWater only if its pass limit ran out
}

TileKind GroundKind(const MapLayers& layers, int x, int z) {
    if (layers.Field.Get(x, z)) {
        return TileKind::Field;
    }
    if (layers.Rocky.Get(x, z)) {
        return TileKind::RockyGround;
    }
    if (layers.Beach.Get(x, z)) {
        return TileKind::Sand;
    }
    if (layers.Forest.Get(x, z)) {
        return TileKind::ForestFloor;
    }
    if (layers.Meadow.Get(x, z)) {
        return TileKind::Meadow;
    }
    return TileKind::Grass;
}

} // namespace

bool TileShaper::Fit(SideMask open, std::initializer_list<TileKind> kinds, Tile& out) {
    for (TileKind kind : kinds) {
        for (int direction = 0; direction < 360; direction += 90) {
            if (TurnSides(OpenSides(kind), direction) == open) {
                out = {kind, static_cast<std::int16_t>(direction)};
                return true;
            }
        }
    }
    return false;
}

bool TileShaper::HasShoreShape(SideMask landCorners) {
    return landCorners != 0xfu && landCorners != 0x5u && landCorners != 0xau;
}

void TileShaper::SmoothWater(MapLayers& layers) {
    for (int pass = 0; pass < 64; ++pass) {
        bool changed = false;
        for (int x = TileGrid::Min; x <= TileGrid::Max; ++x) {
            for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
                if (!layers.Water.Get(x, z) || layers.IsPaved(x, z) || layers.River.Get(x, z) ||
                    HasShoreShape(LandCorners(layers, x, z))) {
                    continue;
                }
                layers.Water.Set(x, z, false);
                changed = true;
            }
        }
        if (!changed) {
            return;
        }
    }
}

TileGrid TileShaper::Shape(const MapLayers& layers) {
    TileGrid grid;
    for (int x = TileGrid::Min; x <= TileGrid::Max; ++x) {
        for (int z = TileGrid::Min; z <= TileGrid::Max; ++z) {
            Tile& tile = grid.At(x, z);
            if (layers.Plaza.Get(x, z)) {
                tile = {TileKind::Plaza, 0};
            } else if (layers.Road.Get(x, z)) {
                tile = RoadTile(layers, x, z);
            } else if (layers.River.Get(x, z)) {
                tile = RiverTile(layers, x, z);
            } else if (layers.Water.Get(x, z)) {
                tile = WaterTile(layers, x, z);
            } else {
                tile = {GroundKind(layers, x, z), 0};
            }
        }
    }
    return grid;
}

} // namespace Tuvra::Tools
