#include "tools/mapgen/MapGenerator.h"

#include "tools/mapgen/MapEncoding.h"
#include "tools/mapgen/TileShaper.h"

#include <gtest/gtest.h>

namespace Tuvra::Tools {
namespace {

TEST(MapGenerator, TheSameSeedMakesTheSameBytes) {
    const std::vector<std::uint8_t> first = EncodeMap(MapGenerator(7, WorldMap::Center).Generate());
    const std::vector<std::uint8_t> again = EncodeMap(MapGenerator(7, WorldMap::Center).Generate());
    EXPECT_EQ(first.size(), 4u + 179u * 40401u);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == EncodeMap(MapGenerator(8, WorldMap::Center).Generate())) << "another seed";
}

// A quarter turn clockwise takes north to east; the kinds fit the sides they are asked for.
TEST(TileShaper, TurnsAndFitsRoadSides) {
    constexpr SideMask N = 1u << North, E = 1u << East, S = 1u << South, W = 1u << West;
    EXPECT_EQ(TurnSides(N, 90), E);
    EXPECT_EQ(TurnSides(N | E, 270), W | N);
    EXPECT_EQ(TurnSides(N | E | S, 180), S | W | N);
    struct Case {
        SideMask Open;
        TileKind Kind;
        int Direction;
    };
    const Case cases[] = {
        {N | S, TileKind::RoadStraight, 0},         {E | W, TileKind::RoadStraight, 90},
        {N | E, TileKind::RoadCorner, 0},           {E | S, TileKind::RoadCorner, 90},
        {S | W, TileKind::RoadCorner, 180},         {W | N, TileKind::RoadCorner, 270},
        {N | E | S, TileKind::RoadJunction, 0},     {E | S | W, TileKind::RoadJunction, 90},
        {N | E | S | W, TileKind::RoadCrossing, 0}, {W, TileKind::RoadEnd, 270},
    };
    for (const Case& c : cases) {
        Tile tile;
        ASSERT_TRUE(TileShaper::Fit(c.Open,
                                    {TileKind::RoadCrossing, TileKind::RoadJunction, TileKind::RoadStraight,
                                     TileKind::RoadCorner, TileKind::RoadEnd},
                                    tile));
        EXPECT_EQ(tile.Kind, c.Kind) << c.Open;
        EXPECT_EQ(tile.Direction, c.Direction) << c.Open;
    }
}

// A sea whose coast runs diagonally (land where x + z < 0) is drawn with inner and outer corners
// alternating along the line, their water towards the north-east: no straight shore, no step.
TEST(TileShaper, DiagonalCoastsUseCornerPieces) {
    MapLayers layers;
    for (int x = -40; x <= 40; ++x) {
        for (int z = -40; z <= 40; ++z) {
            layers.Water.Set(x, z, x + z >= 0);
        }
    }
    TileShaper::SmoothWater(layers);
    const TileGrid grid = TileShaper::Shape(layers);
    for (int x = -10; x <= 10; ++x) {
        SCOPED_TRACE(x);
        const int z = -x;
        EXPECT_FALSE(IsWaterKind(grid.At(x, z - 1).Kind));
        EXPECT_EQ(grid.At(x, z).Kind, TileKind::ShoreInnerCorner);
        EXPECT_EQ(grid.At(x, z).Direction, 0);
        EXPECT_EQ(grid.At(x, z + 1).Kind, TileKind::ShoreOuterCorner);
        EXPECT_EQ(grid.At(x, z + 1).Direction, 0);
        EXPECT_EQ(grid.At(x, z + 2).Kind, TileKind::ShallowWater);
    }
}

// Water that no shore piece can draw becomes land (a one-tile inlet, a channel one tile wide, a tile
// between two islands that touch it at opposite corners); water with a shape stays (a pool of 2 x 2,
// four inner corners).
TEST(TileShaper, SmoothWaterFillsOnlyWhatNoShoreCanDraw) {
    struct Case {
        const char* Name;
        bool Sea;                    // the patch around the origin is water, else land
        std::vector<TilePoint> Flip; // tiles of the other kind
        TilePoint Check;
        bool WaterAfter;
    };
    const Case cases[] = {
        {"inlet", false, {{0, 0}}, {0, 0}, false},
        {"channel", false, {{0, -1}, {0, 0}, {0, 1}}, {0, 0}, false},
        {"between islands", true, {{-1, -1}, {1, 1}}, {0, 0}, false},
        {"pool of 2 x 2", false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 0}, true},
        {"beside one island", true, {{1, 1}}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MapLayers layers;
        for (int x = -20; x <= 20; ++x) {
            for (int z = -20; z <= 20; ++z) {
                layers.Water.Set(x, z, c.Sea);
            }
        }
        for (TilePoint point : c.Flip) {
            layers.Water.Set(point.x, point.z, !c.Sea);
        }
        TileShaper::SmoothWater(layers);
        EXPECT_EQ(layers.Water.Get(c.Check.x, c.Check.z), c.WaterAfter);
    }
}

} // namespace
} // namespace Tuvra::Tools
