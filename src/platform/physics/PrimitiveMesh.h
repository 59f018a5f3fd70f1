#pragma once

#include "platform/physics/Shape.h"
#include "platform/scene/Mesh.h"

#include <memory>

namespace Platform::Physics {

// Triangles of a scene primitive filling its bounding box (Mesh::Size, centred on the origin), for mesh
// colliders that take their shape from a MeshFilter. Round shapes are faceted; a hex prism has corners
// on its z axis and flat faces across x; a plane lies in x-z. Meshes of the same primitive and size are
// shared while in use, so a map of equal tiles prepares one search tree.
std::shared_ptr<const TriangleMesh> PrimitiveTriangles(const Scene::Mesh& mesh);

} // namespace Platform::Physics
