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

} // namespace
} // namespace Tuvra::Tools
