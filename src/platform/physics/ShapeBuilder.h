#pragma once

#include "platform/physics/Shape.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class btCollisionShape;

namespace Platform::Physics {

// Turns shape descriptions into Bullet shapes sized by a world scale. Used only inside the collision
// world's sources; the Bullet types stay incomplete here so this header costs nothing to include.
//
// Primitive shapes are made afresh for each body and scale (they are a few bytes). A triangle mesh is
// costly to prepare (its search tree), so it is prepared once per TriangleMesh and shared by every
// body made from it, at any scale.
class ShapeBuilder {
public:
    struct MeshEntry;

    struct Built {
        // The shape to give the body: either Owned or the shared mesh of Mesh.
        btCollisionShape* Shape = nullptr;
        std::unique_ptr<btCollisionShape> Owned;
        std::shared_ptr<MeshEntry> Mesh;

        Built();
        Built(Built&&) noexcept;
        Built& operator=(Built&&) noexcept;
        ~Built();
    };

    ShapeBuilder();
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;
    ~ShapeBuilder();

    // The shape must have passed ShapeProblem; negative scale components count by their size.
    Built Build(const Shape& shape, const Vector3& scale);

private:
    std::shared_ptr<MeshEntry> MeshFor(const std::shared_ptr<const TriangleMesh>& mesh);

    std::unordered_map<const TriangleMesh*, std::weak_ptr<MeshEntry>> _meshes;
    std::size_t _sweepAt = 64;
};

} // namespace Platform::Physics
