#include "platform/physics/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>
#include <vector>

namespace Platform::Physics {
namespace {

// Every primitive is a solid of revolution about y: rings from bottom to top, each at a height (-0.5 to
// 0.5 of the size) with a radius (1 reaches the bounding box). A ring of radius 0 is a single point,
// which closes the shape with a fan.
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

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int RoundSegments = 24;
constexpr int ArcSteps = 6;

// Points of one ring of unit radius, stretched so that they reach -1 and 1 on both x and z: the
// bounding box of a hexagon is then the primitive's box, like that of a circle.
std::vector<Scene::Vector2> Outline(const Lathe& lathe) {
    std::vector<Scene::Vector2> points;
    float reachX = 0.0f;
    float reachZ = 0.0f;
    for (int i = 0; i < lathe.Segments; ++i) {
        const float angle =
            lathe.FirstAngle + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(lathe.Segments);
        points.emplace_back(std::cos(angle), std::sin(angle));
        reachX = std::max(reachX, std::fabs(points.back().x));
        reachZ = std::max(reachZ, std::fabs(points.back().y));
    }
    for (Scene::Vector2& point : points) {
        point = Scene::Vector2(point.x / reachX, point.y / reachZ);
    }
    return points;
}

void Join(TriangleMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
}

// Triangles between two neighbouring rings, either of which may be a point.
void Stitch(TriangleMesh& mesh, std::uint32_t lower, bool lowerPoint, std::uint32_t upper, bool upperPoint,
            std::uint32_t segments) {
    if (lowerPoint && upperPoint) {
        return;
    }
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t next = (i + 1) % segments;
        if (lowerPoint) {
            Join(mesh, lower, upper + i, upper + next);
        } else if (upperPoint) {
            Join(mesh, lower + i, lower + next, upper);
        } else {
            Join(mesh, lower + i, lower + next, upper + next);
            Join(mesh, lower + i, upper + next, upper + i);
        }
    }
}

TriangleMesh Turn(const Lathe& lathe, const Vector3& size) {
    const std::vector<Scene::Vector2> outline = Outline(lathe);
    const auto segments = static_cast<std::uint32_t>(lathe.Segments);
    TriangleMesh mesh;
    std::uint32_t previous = 0;
    bool previousPoint = false;
    for (std::size_t r = 0; r < lathe.Rings.size(); ++r) {
        const Ring& ring = lathe.Rings[r];
        const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
        const bool point = ring.Radius == 0.0f;
        if (point) {
            mesh.Vertices.emplace_back(0.0f, ring.Y * size.y, 0.0f);
        } else {
            for (const Scene::Vector2& corner : outline) {
                mesh.Vertices.emplace_back(corner.x * ring.Radius * size.x * 0.5f, ring.Y * size.y,
                                           corner.y * ring.Radius * size.z * 0.5f);
            }
        }
        if (r > 0) {
            Stitch(mesh, previous, previousPoint, first, point, segments);
        }
        previous = first;
        previousPoint = point;
    }
    return mesh;
}

// A flat-ended prism (box, cylinder, hex prism) or, with a point on top, a cone.
std::vector<Ring> Prism() {
    return {{-0.5f, 0.0f}, {-0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}};
}

// An arc of a quarter turn from the side (radius 1) to the pole, rising by `rise` from `base`.
void AddCap(std::vector<Ring>& rings, float base, float rise, bool upwards) {
    for (int step = 0; step <= ArcSteps; ++step) {
        const int fromSide = upwards ? step : ArcSteps - step;
        const float angle = 0.5f * Pi * static_cast<float>(fromSide) / ArcSteps;
        const float radius = fromSide == ArcSteps ? 0.0f : std::cos(angle);
        const float height = std::sin(angle) * rise;
        rings.push_back({upwards ? base + height : base - height, radius});
    }
}

// Round ends `cap` deep (a share of the height) joined by a straight side; 0.5 makes an ellipsoid.
std::vector<Ring> Rounded(float cap) {
    std::vector<Ring> rings;
    AddCap(rings, -0.5f + cap, cap, false);
    AddCap(rings, 0.5f - cap, cap, true);
    // Without a straight side the two caps meet in one ring.
    rings.erase(std::unique(rings.begin(), rings.end(),
                            [](const Ring& a, const Ring& b) { return a.Y == b.Y && a.Radius == b.Radius; }),
                rings.end());
    return rings;
}

std::vector<Ring> Capsule(const Vector3& size) {
    // Caps as deep as the capsule is narrow, and never deeper than half its height.
    const float capDepth = std::min(std::min(size.x, size.z), size.y) * 0.5f;
    return Rounded(size.y > 0.0f ? capDepth / size.y : 0.5f);
}

Lathe LatheOf(const Scene::Mesh& mesh) {
    switch (mesh.Primitive) {
    case Scene::PrimitiveType::Box:
        return {4, 0.25f * Pi, Prism()};
    case Scene::PrimitiveType::Cylinder:
        return {RoundSegments, 0.0f, Prism()};
    case Scene::PrimitiveType::Cone:
        return {RoundSegments, 0.0f, {{-0.5f, 0.0f}, {-0.5f, 1.0f}, {0.5f, 0.0f}}};
    case Scene::PrimitiveType::Sphere:
        return {RoundSegments, 0.0f, Rounded(0.5f)};
    case Scene::PrimitiveType::Capsule:
        return {RoundSegments, 0.0f, Capsule(mesh.Size)};
    case Scene::PrimitiveType::HexPrism:
        return {6, Pi / 6.0f, Prism()};
    case Scene::PrimitiveType::Plane:
        return {4, 0.25f * Pi, {{0.0f, 0.0f}, {0.0f, 1.0f}}};
    }
    return {4, 0.25f * Pi, Prism()};
}

using MeshKey = std::tuple<Scene::PrimitiveType, float, float, float>;

} // namespace

std::shared_ptr<const TriangleMesh> PrimitiveTriangles(const Scene::Mesh& mesh) {
    static std::mutex guard;
    static std::map<MeshKey, std::weak_ptr<const TriangleMesh>> shared;
    const std::lock_guard lock(guard);

    const MeshKey key{mesh.Primitive, mesh.Size.x, mesh.Size.y, mesh.Size.z};
    if (auto found = shared.find(key); found != shared.end()) {
        if (auto alive = found->second.lock()) {
            return alive;
        }
    }
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<const TriangleMesh>(Turn(LatheOf(mesh), mesh.Size));
    shared[key] = made;
    return made;
}

} // namespace Platform::Physics
