/*
 * Checks the conversion between world positions and chunk indices, including its rounding and its
 * behaviour off the map. The expected values spread a fixed world range, -2502.5 to 2497.5, over
 * the chunks 0 to count - 1 on each axis, so the chunk count decides how much world one chunk step
 * covers. Results in both directions are whole numbers, and halves go to the even neighbour. The
 * last test covers the linear mapping between two ranges by itself.
 */
#include "map/Transformation.h"

#include <gtest/gtest.h>

namespace Environment::Map {
namespace {

using TuvraClient::Network::IntPoint;

// The counts are set separately because a map need not be square.
Transformation MapOf(float chunksX, float chunksZ) {
    Transformation transformation;
    transformation.SetChunkCountX(chunksX);
    transformation.SetChunkCountZ(chunksZ);
    return transformation;
}

// One table for both directions on a 201 x 201 map, checked along x and along z: the edges, the
// centre, halves between chunk steps (which go to the even chunk), chunks and positions off the map,
// and a case where 32-bit arithmetic rounds differently from 64-bit (200.5 in double, 200.500015 in
// float).
TEST(Transformation, ConvertsBetweenWorldAndChunksOnAMapOf201Chunks) {
    enum class Way { ToChunk, ToWorld };
    struct Case {
        Way Direction;
        float World;
        int Chunk;
        const char* Why;
    };
    // With 201 chunks, 5000 units cover 200 steps, so one step is 25 units. For example, -2465
    // lies 37.5 above the minimum, which is 1.5 steps and rounds to 2.
    const Case cases[] = {
        {Way::ToChunk, -2502.5f, 0, "minimum edge"},
        {Way::ToChunk, 2497.5f, 200, "maximum edge"},
        {Way::ToChunk, 0.0f, 100, "centre: 100.1"},
        {Way::ToChunk, -2490.0f, 0, "0.5 goes to the even chunk 0"},
        {Way::ToChunk, -2465.0f, 2, "1.5 goes to 2"},
        {Way::ToChunk, -2440.0f, 2, "2.5 goes to 2"},
        {Way::ToChunk, -2415.0f, 4, "3.5 goes to 4"},
        {Way::ToChunk, 2485.0f, 200, "199.5 goes to 200"},
        {Way::ToChunk, 2510.0f, 201, "float arithmetic: 200.500015, past the half"},
        {Way::ToChunk, 2522.5f, 201, "beyond the maximum edge"},
        {Way::ToChunk, -2527.5f, -1, "beyond the minimum edge"},
        {Way::ToWorld, -2502.0f, 0, "chunk 0: -2502.5 goes to even -2502"},
        {Way::ToWorld, -2478.0f, 1, "-2477.5 goes to -2478"},
        {Way::ToWorld, -2452.0f, 2, "-2452.5 goes to -2452"},
        {Way::ToWorld, -2.0f, 100, "-2.5 goes to -2"},
        {Way::ToWorld, 2498.0f, 200, "chunk 200: 2497.5 goes to 2498"},
        {Way::ToWorld, 2522.0f, 201, "a chunk past the edge"},
        {Way::ToWorld, -2528.0f, -1, "a chunk before the edge"},
    };
    const Transformation transformation = MapOf(201.0f, 201.0f);
    for (const Case& c : cases) {
        if (c.Direction == Way::ToChunk) {
            EXPECT_EQ(transformation.WorldToChunkPos({c.World, 0.0f, 0.0f}).x, c.Chunk) << c.Why;
            // The y of a chunk position carries the index along world z.
            EXPECT_EQ(transformation.WorldToChunkPos({0.0f, 0.0f, c.World}).y, c.Chunk) << c.Why << " (z)";
        } else {
            // Exact float comparison works because the expected positions are whole numbers after
            // rounding.
            EXPECT_EQ(transformation.ChunkToWorldPos({c.Chunk, 0}).x, c.World) << c.Why;
            EXPECT_EQ(transformation.ChunkToWorldPos({0, c.Chunk}).z, c.World) << c.Why << " (z)";
        }
    }
}

TEST(Transformation, AxesAreIndependentAndTheHeightIsIgnored) {
    const Transformation transformation = MapOf(201.0f, 3.0f);
    // The same 2497.5 is the last chunk on both axes: index 200 of 201 along x and index 2 of 3
    // along z.
    EXPECT_EQ(transformation.WorldToChunkPos({2497.5f, 0.0f, 2497.5f}), (IntPoint{200, 2}));
    EXPECT_EQ(transformation.WorldToChunkPos({0.0f, -1000.0f, 0.0f}),
              transformation.WorldToChunkPos({0.0f, 1000.0f, 0.0f}));
    // Chunk 1 of 3 is the middle of the range, -2.5, which rounds to the even -2.
    EXPECT_EQ(transformation.ChunkToWorldPos({200, 1}), Platform::Scene::Vector3(2498.0f, 0.0f, -2.0f));
}

TEST(Transformation, BeforeAMapIsLoadedEveryPositionIsChunkZero) {
    const Transformation transformation;
    // The two opposite edges of the world range must both give chunk 0 while no chunk count has
    // been set.
    EXPECT_EQ(transformation.WorldToChunkPos({2497.5f, 0.0f, -2502.5f}), (IntPoint{0, 0}));
}

TEST(Transformation, CoordinateTransformationIsTheLinearMapBetweenRanges) {
    // The arguments are the value, the source range and then the target range: 5 is halfway
    // through 0 to 10, hence 150.
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(-2502.5f, -2502.5f, 2497.5f, 0.0f, 200.0f),
                    0.0f);
    // Values outside the source range are extrapolated, not clamped, and the target may run
    // downwards: 20 is twice the source range, so 1 + 2 * (-2) = -3.
    EXPECT_FLOAT_EQ(Transformation::CoordinateTransformation(20.0f, 0.0f, 10.0f, 1.0f, -1.0f), -3.0f);
}

} // namespace
} // namespace Environment::Map
