/*
 * Builds primitive meshes and checks them from their raw vertices and indices. One parameterised
 * test puts each listed shape through the same rules on index range, extent and normals, with
 * BoundsOf measuring the extent. The tests after it pin down what is particular to the box, the
 * sphere, the hexagonal prism and the capsule. No test leaves state behind for another, so they
 * run in any order.
 */
#include "platform/scene/PrimitiveGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Platform::Scene {
namespace {

// Starts inside out, so the first vertex replaces both corners; a mesh without vertices would keep
// these impossible values and fail the extent check.
struct Bounds {
    Vector3 Min{1e9f};
    Vector3 Max{-1e9f};
};

Bounds BoundsOf(const MeshGeometry& geometry) {
    Bounds bounds;
    for (const MeshVertex& vertex : geometry.Vertices) {
        bounds.Min = glm::min(bounds.Min, vertex.Position);
        bounds.Max = glm::max(bounds.Max, vertex.Position);
    }
    return bounds;
}

class EveryPrimitive : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(EveryPrimitive, FillsTheUnitBoxWithOutwardUnitNormals) {
    const MeshGeometry geometry = MeshGeometry::Build(GetParam());
    ASSERT_FALSE(geometry.Indices.empty());
    ASSERT_EQ(geometry.Indices.size() % 3, 0u);
    for (std::uint32_t index : geometry.Indices) {
        ASSERT_LT(index, geometry.Vertices.size());
    }
    const Bounds bounds = BoundsOf(geometry);
    // The plane has no thickness, so its y extent is 0 to 0, while the other shapes reach from
    // -0.5 to 0.5.
    const float height = GetParam() == PrimitiveType::Plane ? 0.0f : 0.5f;
    EXPECT_TRUE(ApproximatelyEqual(bounds.Min, Vector3(-0.5f, -height, -0.5f)));
    EXPECT_TRUE(ApproximatelyEqual(bounds.Max, Vector3(0.5f, height, 0.5f)));
    for (const MeshVertex& vertex : geometry.Vertices) {
        EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
        // Convex shapes around the origin: no normal points back inside.
        EXPECT_GE(glm::dot(vertex.Normal, vertex.Position), -1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(PrimitiveGeometry, EveryPrimitive,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Cone,
                                           PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::HexPrism, PrimitiveType::Plane));

TEST(PrimitiveGeometry, BoxFacesStayFlatAtTheEdges) {
    // A corner shared by three faces is three vertices, each with its own face's normal.
    for (const MeshVertex& vertex : MeshGeometry::Build(PrimitiveType::Box).Vertices) {
        // The absolute components of a unit normal add up to 1 only along an axis; one blended
        // between two faces would give about 0.707 + 0.707 = 1.414.
        const Vector3 axis = glm::abs(vertex.Normal);
        EXPECT_NEAR(axis.x + axis.y + axis.z, 1.0f, 1e-4f) << "normal not along an axis";
    }
}

TEST(PrimitiveGeometry, SphereNormalsAreSmooth) {
    for (const MeshVertex& vertex : MeshGeometry::Build(PrimitiveType::Sphere).Vertices) {
        // A cosine of 0.97 allows about 14 degrees between the normal and the direction from the
        // centre.
        EXPECT_GT(glm::dot(vertex.Normal, glm::normalize(vertex.Position)), 0.97f);
    }
}

TEST(PrimitiveGeometry, HexPrismHasCornersOnZAndFlatSidesAcrossX) {
    const MeshGeometry hex = MeshGeometry::Build(PrimitiveType::HexPrism);
    bool cornerOnZ = false;
    bool sideFacingX = false;
    for (const MeshVertex& vertex : hex.Vertices) {
        cornerOnZ |= std::fabs(vertex.Position.x) < 1e-5f && std::fabs(vertex.Position.z - 0.5f) < 1e-5f;
        sideFacingX |= ApproximatelyEqual(vertex.Normal, Vector3(1.0f, 0.0f, 0.0f));
    }
    EXPECT_TRUE(cornerOnZ);
    EXPECT_TRUE(sideFacingX);
}

TEST(PrimitiveGeometry, CapsuleEndsAreAsDeepAsItIsNarrow) {
    // Each cap is half the width deep: 0.5 out of a height of 2 is a share of 0.25.
    EXPECT_FLOAT_EQ(MeshGeometry::CapsuleCapShare({1.0f, 2.0f, 1.0f}), 0.25f);
    // Wider than tall: round all over.
    EXPECT_FLOAT_EQ(MeshGeometry::CapsuleCapShare({2.0f, 1.0f, 2.0f}), 0.5f);
    // Zero height must still give a usable share, the same half as for a shape that is too wide.
    EXPECT_FLOAT_EQ(MeshGeometry::CapsuleCapShare({1.0f, 0.0f, 1.0f}), 0.5f);
}

} // namespace
} // namespace Platform::Scene
