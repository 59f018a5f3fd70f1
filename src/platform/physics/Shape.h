#pragma once

#include "platform/scene/Math.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace Platform::Physics {

using Vector3 = Scene::Vector3;
using Quaternion = Scene::Quaternion;

// A box centred on its pose, by half extents along its own axes.
struct BoxShape {
    Vector3 HalfExtents{0.5f};
};

// A capsule standing along its own y axis. Height is the full length, caps included, so a capsule never
// gets shorter than its diameter: heights below 2 * Radius give a sphere.
struct CapsuleShape {
    float Radius = 0.5f;
    float Height = 2.0f;
};

struct SphereShape {
    float Radius = 0.5f;
};

// Triangles by corner indices, three per triangle. Both sides of a triangle are solid to rays.
struct TriangleMesh {
    std::vector<Vector3> Vertices;
    std::vector<std::uint32_t> Indices;
};

// A mesh is shared, not copied: bodies made from the same TriangleMesh share one search tree.
struct MeshShape {
    std::shared_ptr<const TriangleMesh> Mesh;
};

using Shape = std::variant<BoxShape, CapsuleShape, SphereShape, MeshShape>;

} // namespace Platform::Physics
