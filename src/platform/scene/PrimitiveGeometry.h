#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Mesh.h"

#include <cstdint>
#include <vector>

namespace Platform::Scene {

struct MeshVertex {
    Vector3 Position;
    // Outward, unit length. Faces meeting at a sharp edge keep their own normals; gently curved
    // surfaces share them, so boxes look crisp and spheres smooth.
    Vector3 Normal;
    // Box-projected along the axis the normal is closest to, one texture across each face.
    Vector2 Uv;
};

// Triangles of one primitive filling the unit box centred on the origin; the renderer scales it by the
// mesh size. Round shapes are faceted; a hex prism has corners on its z axis and flat faces across x;
// a plane lies in x-z facing up. Same layout as the physics meshes, so what is drawn is what collides.
struct MeshGeometry {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    // `capShare` is how deep a capsule's round ends are, as a share of its height (0.5 at most);
    // other primitives ignore it.
    static MeshGeometry Build(PrimitiveType primitive, float capShare = 0.5f);
    // The cap share of a capsule of `size`: its ends are as deep as it is narrow.
    static float CapsuleCapShare(const Vector3& size);
};

} // namespace Platform::Scene
