/*
 * Checks shapes and poses before they reach the collision world, returning a reason as text or an
 * empty string when nothing is wrong. ShapeProblem dispatches to the Problem overload for the
 * shape held, and PoseProblem tests the position, scale and rotation itself; both stop at the
 * first problem found.
 */
#include "platform/physics/ShapeValidation.h"

#include <cmath>

namespace Platform::Physics {
namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsSize(float value) {
    // Zero passes, so flat boxes and points are accepted; NaN and infinity fail the finite test.
    return std::isfinite(value) && value >= 0.0f;
}

std::string Problem(const BoxShape& box) {
    if (!IsSize(box.HalfExtents.x) || !IsSize(box.HalfExtents.y) || !IsSize(box.HalfExtents.z)) {
        return "box half extents must be finite and not negative";
    }
    return {};
}

std::string Problem(const CapsuleShape& capsule) {
    if (!IsSize(capsule.Radius) || !IsSize(capsule.Height)) {
        return "capsule radius and height must be finite and not negative";
    }
    return {};
}

std::string Problem(const SphereShape& sphere) {
    if (!IsSize(sphere.Radius)) {
        return "sphere radius must be finite and not negative";
    }
    return {};
}

std::string Problem(const MeshShape& shape) {
    if (!shape.Mesh) {
        return "mesh shape has no mesh";
    }
    const TriangleMesh& mesh = *shape.Mesh;
    // The empty case needs its own test because 0 % 3 is 0.
    if (mesh.Indices.empty() || mesh.Indices.size() % 3 != 0) {
        return "mesh needs a whole number of triangles (" + std::to_string(mesh.Indices.size()) + " indices)";
    }
    for (std::uint32_t index : mesh.Indices) {
        // With 4 vertices, index 3 passes and 4 is refused; ShapeBuilder hands indices to Bullet
        // without checking them again.
        if (index >= mesh.Vertices.size()) {
            return "mesh index " + std::to_string(index) + " is past its " +
                   std::to_string(mesh.Vertices.size()) + " vertices";
        }
    }
    for (const Vector3& vertex : mesh.Vertices) {
        if (!IsFinite(vertex)) {
            return "mesh has a vertex that is not finite";
        }
    }
    return {};
}

} // namespace

std::string ShapeProblem(const Shape& shape) {
    // The overload is chosen at compile time, so a new alternative in Shape won't build until it
    // has a Problem of its own.
    return std::visit([](const auto& typed) { return Problem(typed); }, shape);
}

std::string PoseProblem(const Pose& pose) {
    if (!IsFinite(pose.Position) || !IsFinite(pose.Scale)) {
        return "position and scale must be finite";
    }
    const Quaternion& q = pose.Rotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        return "rotation must be finite";
    }
    // This compares the squared length, so the limit is a length of about 1e-6. The rotation
    // needn't be normalised: (0, 0, 0, 2) gives 4 and passes.
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f) {
        return "rotation must not be a zero quaternion";
    }
    return {};
}

} // namespace Platform::Physics
