#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Tuvra::Tools {

// The tile kinds of the map files (docs/world-tiles.md).
enum class TileKind : std::uint8_t {
    Grass = 0,
    Meadow = 1,
    ForestFloor = 2,
    Sand = 3,
    RockyGround = 4,
    RoadStraight = 5,
    RoadCorner = 6,
    RoadJunction = 7,
    RoadCrossing = 8,
    RoadEnd = 9,
    DeepWater = 10,
    ShallowWater = 11,
    ShoreStraight = 12,
    ShoreOuterCorner = 13,
    ShoreInnerCorner = 14,
    RiverStraight = 15,
    RiverCorner = 16,
    Plaza = 17,
    Field = 18,
};

bool IsRoadKind(TileKind kind);     // 5 to 9: tiles with open and closed sides
bool IsWaterKind(TileKind kind);    // 10 to 16
bool IsWalkableKind(TileKind kind); // ground and road kinds

// The four sides of a tile, in the order a clockwise quarter turn (seen from above) steps through them.
enum Side : int { North = 0, East = 1, South = 2, West = 3 };
constexpr std::array<int, 4> SideDx = {0, 1, 0, -1};
constexpr std::array<int, 4> SideDz = {1, 0, -1, 0};
// A set of sides as bits (1 << side).
using SideMask = unsigned;

// The sides of a tile kind at direction 0 that its road or river joins.
SideMask OpenSides(TileKind kind);
// The sides `mask` becomes after turning the tile by `direction` degrees (0, 90, 180, 270).
SideMask TurnSides(SideMask mask, int direction);

struct Tile {
    TileKind Kind = TileKind::Grass;
    std::int16_t Direction = 0;
};

// The tiles of one map: x and z from Min to Max (1005 x 1005 tiles, 201 x 201 chunks of 5 x 5).
class TileGrid {
public:
    static constexpr int Min = -503;
    static constexpr int Max = 501;
    static constexpr int Size = Max - Min + 1;
    static constexpr int ChunkCount = 201;
    static constexpr int ChunkSide = 5;

    TileGrid() : _tiles(static_cast<std::size_t>(Size) * Size) {}

    static bool Contains(int x, int z) { return x >= Min && x <= Max && z >= Min && z <= Max; }
    const Tile& At(int x, int z) const { return _tiles[Index(x, z)]; }
    Tile& At(int x, int z) { return _tiles[Index(x, z)]; }

private:
    static std::size_t Index(int x, int z) {
        return static_cast<std::size_t>(x - Min) * Size + static_cast<std::size_t>(z - Min);
    }

    std::vector<Tile> _tiles;
};

// A yes/no value per tile of a map, for the layers the generator builds before choosing kinds.
class TileMask {
public:
    TileMask() : _cells(static_cast<std::size_t>(TileGrid::Size) * TileGrid::Size, 0) {}

    bool Get(int x, int z) const { return TileGrid::Contains(x, z) && _cells[Index(x, z)] != 0; }
    void Set(int x, int z, bool value = true) {
        if (TileGrid::Contains(x, z)) {
            _cells[Index(x, z)] = value ? 1 : 0;
        }
    }

private:
    static std::size_t Index(int x, int z) {
        return static_cast<std::size_t>(x - TileGrid::Min) * TileGrid::Size +
               static_cast<std::size_t>(z - TileGrid::Min);
    }

    std::vector<std::uint8_t> _cells;
};

} // namespace Tuvra::Tools
