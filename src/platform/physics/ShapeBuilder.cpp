/*
 * Build turns a Shape and a world scale into a Bullet shape, switching on which alternative the
 * variant holds. Boxes, spheres and capsules become new objects owned by the result, while a mesh
 * goes through MeshFor, which looks up or prepares a search tree shared between results. The cache
 * holds weak references only, so the Mesh pointer in each Built keeps a tree alive. A caller must
 * therefore keep the whole Built for as long as it uses its raw Shape pointer.
 */
#include "platform/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <variant>
#include <vector>

namespace Platform::Physics {

// The mesh data Bullet reads in place, and the search tree built over it.
struct ShapeBuilder::MeshEntry {
    std::shared_ptr<const TriangleMesh> Source;
    // Arrays holds raw pointers into these two vectors and Tree points at Arrays, so neither
    // vector may be resized once the tree exists. Members are destroyed in reverse order, so the
    // tree goes before the data it reads.
    std::vector<btScalar> Vertices;
    std::vector<int> Indices;
    std::unique_ptr<btTriangleIndexVertexArray> Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> Tree;
};

// These are defined here because destroying the owned Bullet shape needs its complete type, which
// the header only declares forward.
ShapeBuilder::Built::Built() = default;
ShapeBuilder::Built::Built(Built&&) noexcept = default;
ShapeBuilder::Built& ShapeBuilder::Built::operator=(Built&&) noexcept = default;
ShapeBuilder::Built::~Built() = default;

ShapeBuilder::ShapeBuilder() = default;
ShapeBuilder::~ShapeBuilder() = default;

namespace {

btVector3 Magnitudes(const Vector3& v) {
    return btVector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

std::unique_ptr<btCollisionShape> MakeBox(const BoxShape& box, const btVector3& scale) {
    btVector3 half(box.HalfExtents.x, box.HalfExtents.y, box.HalfExtents.z);
    return std::make_unique<btBoxShape>(half * scale);
}

std::unique_ptr<btCollisionShape> MakeSphere(const SphereShape& sphere, const btVector3& scale) {
    // A sphere stays a sphere: the largest scale component sizes it.
    return std::make_unique<btSphereShape>(btScalar(sphere.Radius) *
                                           std::max({scale.x(), scale.y(), scale.z()}));
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleShape& capsule, const btVector3& scale) {
    // The radius follows the wider of the two horizontal scales, the length the vertical one.
    btScalar radius = btScalar(capsule.Radius) * std::max(scale.x(), scale.z());
    btScalar height = btScalar(capsule.Height) * scale.y();
    // Bullet wants the length between the cap centres, so both radii come off. Radius 0.5 and
    // height 2 give 1 at unit scale; with x scaled by 2 the radius becomes 1 and the straight part
    // 0, a sphere.
    btScalar straight = std::max(btScalar(0), height - 2 * radius);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

} // namespace

ShapeBuilder::Built ShapeBuilder::Build(const Shape& shape, const Vector3& scale) {
    const btVector3 size = Magnitudes(scale);
    Built built;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        built.Owned = MakeBox(*box, size);
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        built.Owned = MakeSphere(*sphere, size);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        built.Owned = MakeCapsule(*capsule, size);
    } else {
        built.Mesh = MeshFor(std::get<MeshShape>(shape).Mesh);
        if (size != btVector3(1, 1, 1)) {
            // The scaled wrapper only points at the shared tree, so different scales reuse one
            // tree and built.Mesh has to stay with the wrapper.
            built.Owned = std::make_unique<btScaledBvhTriangleMeshShape>(built.Mesh->Tree.get(), size);
        } else {
            built.Shape = built.Mesh->Tree.get();
        }
    }
    if (built.Owned) {
        built.Shape = built.Owned.get();
    }
    return built;
}

std::shared_ptr<ShapeBuilder::MeshEntry>
ShapeBuilder::MeshFor(const std::shared_ptr<const TriangleMesh>& mesh) {
    auto found = _meshes.find(mesh.get());
    if (found != _meshes.end()) {
        // An expired entry fails to lock and falls through to be prepared again under the same
        // key.
        if (auto shared = found->second.lock()) {
            return shared;
        }
    }
    // Entries whose bodies are all gone are swept now and then; an entry keeps its mesh alive, so a
    // live key is never the address of a different mesh.
    if (_meshes.size() >= _sweepAt) {
        std::erase_if(_meshes, [](const auto& item) { return item.second.expired(); });
        // Doubling the survivors keeps sweeps rare: 40 live entries put the next sweep at 80,
        // while 10 leave it at the minimum of 64.
        _sweepAt = std::max<std::size_t>(64, 2 * _meshes.size());
    }

    auto entry = std::make_shared<MeshEntry>();
    entry->Source = mesh;
    entry->Vertices.reserve(mesh->Vertices.size() * 3);
    for (const Vector3& vertex : mesh->Vertices) {
        entry->Vertices.insert(entry->Vertices.end(), {vertex.x, vertex.y, vertex.z});
    }
    entry->Indices.assign(mesh->Indices.begin(), mesh->Indices.end());

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(entry->Indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(entry->Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->Vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(entry->Vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    // This must match btScalar, which the vertices are stored as, so the code depends on a
    // double-precision Bullet build.
    part.m_vertexType = PHY_DOUBLE;
    entry->Arrays = std::make_unique<btTriangleIndexVertexArray>();
    entry->Arrays->addIndexedMesh(part, PHY_INTEGER);
    // The constructor builds the tree from the arrays at once, so they must be filled in by now.
    entry->Tree = std::make_unique<btBvhTriangleMeshShape>(entry->Arrays.get(), true);

    _meshes[mesh.get()] = entry;
    return entry;
}

} // namespace Platform::Physics
