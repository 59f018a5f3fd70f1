#include "map/Transformation.h"

#include <gtest/gtest.h>

namespace Environment::Map {
namespace {

using TuvraClient::Network::IntPoint;

Transformation MapOf(float chunksX, float chunksZ) {
    Transformation transformation;
    transformation.SetChunkCountX(chunksX);
    transformation.SetChunkCountZ(chunksZ);
    return transformation;
}

// One table for both directions on a 201 x 201 map: the edges, the centre, halves between chunk steps
// (which go to the even chunk), positions off the map, and a case where 32-bit arithmetic rounds
// differently from 64-bit (200.5 in double, 200.500015 in float).
TEST(Transformation, WorldToChunkPosOnAMapOf201Chunks) {
    struct Case {
        float X;
        int ChunkX;
        const char* Why;
    };
    const Case cases[] = {
        {-2502.5f, 0, "minimum edge"},
        {2497.5f, 200, "maximum edge"},
        {0.0f, 100, "centre: 100.1"},
        {-2490.0f, 0, "0.5 goes to the even chunk 0"},
        {-2465.0f, 2, "1.5 goes to 2"},
        {-2440.0f, 2, "2.5 goes to 2"},
        {-2415.0f, 4, "3.5 goes to 4"},
        {2485.0f, 200, "199.5 goes to 200"},
        {2510.0f, 201, "float arithmetic: 200.500015, past the half"},
        {2522.5f, 201, "beyond the maximum edge"},
        {-2527.5f, -1, "beyond the minimum edge"},
    };
    const Transformation transformation = MapOf(201.0f, 201.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(transformation.WorldToChunkPos({c.X, 0.0f, 0.0f}).x, c.ChunkX) << c.Why;
        EXPECT_EQ(transformation.WorldToChunkPos({0.0f, 0.0f, c.X}).y, c.ChunkX) << c.Why << " (along z)";
    }
}

TEST(Transformation, ChunkToWorldPosRoundsHalvesToEven) {
    struct Case {
        int Chunk;
        float World;
    };
    const Case cases[] = {{0, -2502.0f},  {1, -2478.0f},  {2, -2452.0f}, {100, -2.0f},
                          {200, 2498.0f}, {201, 2522.0f}, {-1, -2528.0f}};
    const Transformation transformation = MapOf(201.0f, 201.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(transformation.ChunkToWorldPos({c.Chunk, 0}).x, c.World) << c.Chunk;
        EXPECT_EQ(transformation.ChunkToWorldPos({0, c.Chunk}).z, c.World) << c.Chunk << " (along z)";
    }
}

TEST(Transformation, AxesAreIndependentAndTheHeightIsIgnored) {
    const Transformation transformation = MapOf(201.0f, 3.0f);
    EXPECT_EQ(transformation.WorldToChunkPos({2497.5f, 0.0f, 2497.5f}), (IntPoint{200, 2}));
    EXPECT_EQ(transformation.WorldToChunkPos({0.0f, -1000.0f, 0.0f}),
              transformation.WorldToChunkPos({0.0f, 1000.0f, 0.0f}));
    EXPECT_EQ(transformation.ChunkToWorldPos({200, 1}), Platform::Scene::Vector3(2498.0f, 0.0f, -2.0f));
}

TEST(Transformation, BeforeAMapIsLoadedEveryPositionIsChunkZero) {
    const Transformation transformation;
    EXPECT_EQ(transformation.WorldToChunkPos({2497.5f, 0.0f, -2502.5f}), (IntPoint{0, 0}));
}

TEST(Transformation, CoordinateTransformationIsTheLinearMapBetweenRanges) {
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(-2502.5f, -2502.5f, 2497.5f, 0.0f, 200.0f),
                    0.0f);
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(20.0f, 0.0f, 10.0f, 1.0f, -1.0f), -3.0f);
}

} // namespace
} // namespace Environment::Map
