/*
 * Generates the triangles of each primitive inside the unit box. LatheOf describes the shape as
 * rings around y, Turn joins neighbouring rings into loose triangles, and Index turns those into
 * shared vertices with normals and texture coordinates. Turn may emit triangles of either winding,
 * since Index orients them through OutwardNormal; that relies on shapes being convex around the
 * origin.
 */
#include "platform/scene/PrimitiveGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace Platform::Scene {
namespace {

using Triangle = std::array<Vector3, 3>;

constexpr float Pi = std::numbers::pi_v<float>;
// Gives 15 degrees between neighbouring sides, well under the 50-degree crease, so they shade
// smoothly. Fewer than 8 segments would exceed it and show hard edges.
constexpr int RoundSegments = 24;
constexpr int ArcSteps = 6;
// Faces meeting at a wider angle than this keep separate normals.
const float CreaseCosine = std::cos(50.0f * Pi / 180.0f);

// A solid of revolution about y: rings from bottom to top at a height (-0.5 to 0.5) with a radius
// (1 reaches the box). A ring of radius 0 is a single point.
struct Ring {
    float Y;
    float Radius;
};

struct Lathe {
    int Segments;
    // Turn of the first corner, in radians, from the x axis towards z.
    float FirstAngle;
    std::vector<Ring> Rings;
};

// Corners of a unit ring stretched to reach -1 and 1 on x and z, so a hexagon fills the box like a circle.
std::vector<Vector2> Outline(const Lathe& lathe) {
    std::vector<Vector2> points;
    Vector2 reach{0.0f};
    for (int i = 0; i < lathe.Segments; ++i) {
        const float angle =
            lathe.FirstAngle + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(lathe.Segments);
        points.emplace_back(std::cos(angle), std::sin(angle));
        reach = glm::max(reach, glm::abs(points.back()));
    }
    // Each axis is divided by its own reach. The four box corners at 0.707 move out to 1; the
    // hexagon already reaches 1 on z but only 0.866 on x, so it is widened.
    for (Vector2& point : points) {
        point /= reach;
    }
    return points;
}

// The outline reaches 1 but the box only 0.5, hence the halving; Y is already in box units.
Vector3 RingPoint(const Ring& ring, const Vector2& corner) {
    return {corner.x * ring.Radius * 0.5f, ring.Y, corner.y * ring.Radius * 0.5f};
}

// Splits the quad between two rings, per outline side, into two triangles along one diagonal.
// Where a ring is a single point, one of the two would have no area and is left out, so the band
// becomes a fan. Two rings at the same height make a flat lid.
void AddBand(std::vector<Triangle>& triangles, const Ring& lower, const Ring& upper,
             const std::vector<Vector2>& outline) {
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % count];
        if (lower.Radius > 0.0f) {
            triangles.push_back({RingPoint(lower, a), RingPoint(lower, b), RingPoint(upper, b)});
        }
        if (upper.Radius > 0.0f) {
            triangles.push_back({RingPoint(lower, a), RingPoint(upper, b), RingPoint(upper, a)});
        }
    }
}

std::vector<Triangle> Turn(const Lathe& lathe) {
    const std::vector<Vector2> outline = Outline(lathe);
    std::vector<Triangle> triangles;
    for (std::size_t r = 1; r < lathe.Rings.size(); ++r) {
        AddBand(triangles, lathe.Rings[r - 1], lathe.Rings[r], outline);
    }
    return triangles;
}

// Centre, rim, rim, centre: a bottom lid, a wall and a top lid. With four segments that is 4 + 8 +
// 4 = 16 triangles.
std::vector<Ring> Prism() {
    return {{-0.5f, 0.0f}, {-0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}};
}

// A quarter arc from the side (radius 1) to the pole, rising by `rise` from `base`.
void AddCap(std::vector<Ring>& rings, float base, float rise, bool upwards) {
    for (int step = 0; step <= ArcSteps; ++step) {
        // The lower cap is walked from pole to side, so its rings also run from bottom to top.
        const int fromSide = upwards ? step : ArcSteps - step;
        const float angle = 0.5f * Pi * static_cast<float>(fromSide) / ArcSteps;
        // The cosine of a rounded quarter turn is not exactly zero, and the pole has to be a true
        // single point for AddBand.
        const float radius = fromSide == ArcSteps ? 0.0f : std::cos(angle);
        const float height = std::sin(angle) * rise;
        rings.push_back({upwards ? base + height : base - height, radius});
    }
}

std::vector<Ring> Rounded(float cap) {
    std::vector<Ring> rings;
    AddCap(rings, -0.5f + cap, cap, false);
    AddCap(rings, 0.5f - cap, cap, true);
    // With a cap of 0.5 both arcs contribute the same ring at height 0; dropping one leaves a
    // sphere 13 rings. A smaller cap keeps all 14, and the gap between the two side rings becomes
    // the straight wall.
    rings.erase(std::unique(rings.begin(), rings.end(),
                            [](const Ring& a, const Ring& b) { return a.Y == b.Y && a.Radius == b.Radius; }),
                rings.end());
    return rings;
}

Lathe LatheOf(PrimitiveType primitive, float capShare) {
    switch (primitive) {
    case PrimitiveType::Box:
        // The eighth of a turn puts corners on the diagonals, so the sides lie parallel to x and
        // z.
        return {4, 0.25f * Pi, Prism()};
    case PrimitiveType::Cylinder:
        return {RoundSegments, 0.0f, Prism()};
    case PrimitiveType::Cone:
        return {RoundSegments, 0.0f, {{-0.5f, 0.0f}, {-0.5f, 1.0f}, {0.5f, 0.0f}}};
    case PrimitiveType::Sphere:
        return {RoundSegments, 0.0f, Rounded(0.5f)};
    case PrimitiveType::Capsule:
        return {RoundSegments, 0.0f, Rounded(std::clamp(capShare, 0.01f, 0.5f))};
    case PrimitiveType::HexPrism:
        return {6, Pi / 6.0f, Prism()};
    case PrimitiveType::Plane:
        return {4, 0.25f * Pi, {{0.0f, 0.0f}, {0.0f, 1.0f}}};
    }
    return {4, 0.25f * Pi, Prism()};
}

// The face normal pointing away from the centre (every primitive is convex); a face through the centre
// (the plane) faces up.
Vector3 OutwardNormal(Triangle& triangle) {
    Vector3 normal = glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
    const float length = glm::length(normal);
    // A triangle without area has no direction; the zero vector tells Index to drop it.
    if (length <= 1e-12f) {
        return Vector3(0.0f);
    }
    normal /= length;
    // The signed distance of the face's plane from the origin: a bottom face at -0.5 with an
    // upward normal gives -0.5 and is flipped. Swapping two corners keeps the winding in step with
    // the normal.
    const float facing = glm::dot(normal, (triangle[0] + triangle[1] + triangle[2]) / 3.0f);
    if (facing < -1e-6f || (std::fabs(facing) <= 1e-6f && normal.y < 0.0f)) {
        std::swap(triangle[1], triangle[2]);
        normal = -normal;
    }
    return normal;
}

using PointKey = std::tuple<long, long, long>;

// Rounds to steps of 0.00001, so 0.5 becomes 50000. Corners reached by different calculations may
// differ in their last bits and would not match as raw floats.
PointKey KeyOf(const Vector3& point) {
    const auto quantise = [](float value) { return std::lround(value * 1e5f); };
    return {quantise(point.x), quantise(point.y), quantise(point.z)};
}

Vector2 BoxUv(const Vector3& position, const Vector3& normal) {
    const Vector3 axis = glm::abs(normal);
    // On a tie y wins over x and z, and then x over z. Adding 0.5 moves box positions into 0 to 1.
    if (axis.y >= axis.x && axis.y >= axis.z) {
        return {position.x + 0.5f, position.z + 0.5f};
    }
    if (axis.x >= axis.z) {
        return {position.z + 0.5f, position.y + 0.5f};
    }
    return {position.x + 0.5f, position.y + 0.5f};
}

// The normal of a corner: the average of the faces at that point that meet its own face gently.
Vector3 CornerNormal(const std::vector<Vector3>& faceNormals, const std::vector<std::size_t>& touching,
                     std::size_t face) {
    // The face itself is among those touching, so the sum is not zero when normalised. Faces weigh
    // the same whatever their area.
    Vector3 sum{0.0f};
    for (std::size_t other : touching) {
        if (glm::dot(faceNormals[other], faceNormals[face]) >= CreaseCosine) {
            sum += faceNormals[other];
        }
    }
    return glm::normalize(sum);
}

MeshGeometry Index(std::vector<Triangle> triangles) {
    std::vector<Vector3> faceNormals;
    std::vector<Triangle> kept;
    for (Triangle& triangle : triangles) {
        const Vector3 normal = OutwardNormal(triangle);
        if (normal != Vector3(0.0f)) {
            faceNormals.push_back(normal);
            kept.push_back(triangle);
        }
    }
    // Completed before any vertex is made, because a corner's normal depends on the faces all
    // around it.
    std::map<PointKey, std::vector<std::size_t>> facesAt;
    for (std::size_t face = 0; face < kept.size(); ++face) {
        for (const Vector3& corner : kept[face]) {
            facesAt[KeyOf(corner)].push_back(face);
        }
    }
    MeshGeometry geometry;
    // Corners share a vertex only if position and normal both match, so a box corner yields three.
    // A box ends up with 26 vertices (24 and the two lid centres) and 48 indices.
    std::map<std::tuple<PointKey, PointKey>, std::uint32_t> made;
    for (std::size_t face = 0; face < kept.size(); ++face) {
        for (const Vector3& corner : kept[face]) {
            const Vector3 normal = CornerNormal(faceNormals, facesAt[KeyOf(corner)], face);
            const auto key = std::make_tuple(KeyOf(corner), KeyOf(normal));
            // The size is read before the push, so it is the index the new vertex will get.
            auto [entry, added] = made.try_emplace(key, static_cast<std::uint32_t>(geometry.Vertices.size()));
            if (added) {
                geometry.Vertices.push_back({corner, normal, BoxUv(corner, normal)});
            }
            geometry.Indices.push_back(entry->second);
        }
    }
    return geometry;
}

} // namespace

MeshGeometry MeshGeometry::Build(PrimitiveType primitive, float capShare) {
    return Index(Turn(LatheOf(primitive, capShare)));
}

float MeshGeometry::CapsuleCapShare(const Vector3& size) {
    if (!(size.y > 0.0f)) {
        return 0.5f;
    }
    // Size (1, 2, 1) gives a depth of 0.5 and a share of 0.25; a capsule wider than it is tall is
    // limited to 0.5.
    const float capDepth = std::min(std::min(size.x, size.z), size.y) * 0.5f;
    return std::clamp(capDepth / size.y, 0.01f, 0.5f);
}

} // namespace Platform::Scene
