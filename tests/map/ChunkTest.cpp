/*
 * Checks the map's tile and chunk data: which tile kinds count as water, that a tile gives back
 * its values, and that a chunk keeps its tiles in order and reports water among them.
 */
#include "map/data/Chunk.h"

#include <gtest/gtest.h>

namespace Environment::Map {
namespace {

TEST(ChunkTile, WaterKindsAreTenToSixteen) {
    // Both ends of the range are tested from either side, 9 against 10 and 16 against 17, along
    // with 255, the largest kind a byte can hold.
    const std::pair<int, bool> cases[] = {{0, false}, {9, false},  {10, true},  {13, true},
                                          {16, true}, {17, false}, {255, false}};
    for (const auto& [kind, water] : cases) {
        EXPECT_EQ(ChunkTile(static_cast<std::uint8_t>(kind), {1, 2}, 90).IsWater(), water) << kind;
    }
}

TEST(ChunkTile, KeepsItsThreeValues) {
    const ChunkTile tile(7, {-503, 501}, -90);
    EXPECT_EQ(tile.Type(), 7);
    EXPECT_EQ(tile.Point(), (TuvraClient::Network::IntPoint{-503, 501}));
    EXPECT_EQ(tile.Direction(), -90);
}

TEST(Chunk, KeepsTilesInInsertionOrderAlsoPastTheInlineTwentyFive) {
    Chunk chunk(3, -4);
    for (int i = 0; i < 30; ++i) {
        // The x of the point equals the place of insertion, so the second loop can tell a lost or
        // reordered tile.
        chunk.AddTile(ChunkTile(0, {i, -i}, static_cast<std::int16_t>(i)));
        ASSERT_EQ(chunk.Tiles().size(), static_cast<std::size_t>(i + 1));
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(chunk.Tiles()[static_cast<std::size_t>(i)].Point().x, i);
    }
    EXPECT_EQ(chunk.Id(), (TuvraClient::Network::IntPoint{3, -4}));
}

TEST(Chunk, ContainsWaterWhenAnyTileIsWater) {
    EXPECT_FALSE(Chunk(0, 0).ContainsWater()) << "no tiles";
    Chunk chunk(0, 0);
    chunk.AddTile(ChunkTile(0, {0, 0}, 0));
    // Kinds 0 and 17 lie on either side of the water range, so the chunk stays dry until the tile
    // of kind 16 is added.
    chunk.AddTile(ChunkTile(17, {1, 0}, 0));
    EXPECT_FALSE(chunk.ContainsWater());
    chunk.AddTile(ChunkTile(16, {2, 0}, 0));
    EXPECT_TRUE(chunk.ContainsWater());
}

} // namespace
} // namespace Environment::Map
