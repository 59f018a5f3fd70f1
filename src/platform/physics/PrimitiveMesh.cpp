/*
 * Turns scene primitives into collision triangles and gives callers asking for the same primitive
 * and size one common mesh. The cache holds weak pointers, so it keeps no mesh alive: after the
 * last user lets go, the next request builds it again.
 */
#include "platform/physics/PrimitiveMesh.h"

#include "platform/scene/PrimitiveGeometry.h"

#include <map>
#include <mutex>
#include <tuple>

namespace Platform::Physics {
namespace {

using MeshKey = std::tuple<Scene::PrimitiveType, float, float, float>;

// The drawn geometry of the primitive (a unit box) stretched to the mesh's size, so what collides is
// what is drawn.
TriangleMesh Scaled(const Scene::Mesh& mesh) {
    const float capShare = mesh.Primitive == Scene::PrimitiveType::Capsule
                               ? Scene::MeshGeometry::CapsuleCapShare(mesh.Size)
                               : 0.5f;
    const Scene::MeshGeometry geometry = Scene::MeshGeometry::Build(mesh.Primitive, capShare);
    TriangleMesh triangles;
    triangles.Vertices.reserve(geometry.Vertices.size());
    for (const Scene::MeshVertex& vertex : geometry.Vertices) {
        // Multiplied per axis: a corner at x = 0.5 with a size of 4 lands at x = 2.
        triangles.Vertices.push_back(vertex.Position * mesh.Size);
    }
    triangles.Indices = geometry.Indices;
    return triangles;
}

} // namespace

std::shared_ptr<const TriangleMesh> PrimitiveTriangles(const Scene::Mesh& mesh) {
    static std::mutex guard;
    static std::map<MeshKey, std::weak_ptr<const TriangleMesh>> shared;
    // Held through the build as well, so two threads cannot both make the same mesh.
    const std::lock_guard lock(guard);

    const MeshKey key{mesh.Primitive, mesh.Size.x, mesh.Size.y, mesh.Size.z};
    if (auto found = shared.find(key); found != shared.end()) {
        if (auto alive = found->second.lock()) {
            return alive;
        }
    }
    // Sweeping on each miss keeps sizes no longer in use from piling up.
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<const TriangleMesh>(Scaled(mesh));
    shared[key] = made;
    return made;
}

} // namespace Platform::Physics
