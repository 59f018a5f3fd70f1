/*
 * Gives a collider a triangle shape, taken either from a mesh handed to it or from the primitive
 * in the object's MeshFilter. LocalShape remembers the filter mesh it built from, and
 * ShapeOutdated compares that record with the filter as it is now, which is how a sync notices
 * that the triangles must be made again. The template reader turns number lists into a mesh and
 * passes it on through SetMesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/PrimitiveMesh.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"

#include <cmath>

namespace Platform::Physics {
namespace {

// Two empty values count as equal, so a collider without a MeshFilter is not outdated at every
// sync.
bool SameMesh(const std::optional<Scene::Mesh>& a, const std::optional<Scene::Mesh>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->Primitive == b->Primitive && a->Size == b->Size);
}

std::vector<Vector3> ReadVertices(const Scene::TemplateFields& fields) {
    const std::vector<float> numbers = fields.FloatList("vertices");
    if (numbers.empty() || numbers.size() % 3 != 0) {
        fields.Fail("vertices", "expected x, y, z numbers, three per vertex");
    }
    std::vector<Vector3> vertices;
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        vertices.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2]);
    }
    return vertices;
}

std::vector<std::uint32_t> ReadIndices(const Scene::TemplateFields& fields, std::size_t vertexCount) {
    const std::vector<float> numbers = fields.FloatList("indices");
    if (numbers.empty() || numbers.size() % 3 != 0) {
        fields.Fail("indices", "expected vertex indices, three per triangle");
    }
    std::vector<std::uint32_t> indices;
    for (float number : numbers) {
        // NaN is caught here too, because it is unequal to its own floor.
        if (number < 0.0f || std::floor(number) != number) {
            fields.Fail("indices", "expected whole numbers from 0");
        }
        // With 4 vertices, 3 passes and 4 fails.
        if (number >= static_cast<float>(vertexCount)) {
            fields.Fail("indices", "index " + std::to_string(static_cast<long long>(number)) +
                                       " is past the " + std::to_string(vertexCount) + " vertices");
        }
        indices.push_back(static_cast<std::uint32_t>(number));
    }
    return indices;
}

} // namespace

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

std::optional<Scene::Mesh> MeshCollider::CurrentFilterMesh() const {
    const auto* filter = gameObject().GetComponent<Scene::MeshFilter>();
    return filter == nullptr ? std::nullopt : std::optional(filter->Mesh);
}

Shape MeshCollider::LocalShape() {
    if (_mesh) {
        // The record describes a filter mesh only, so it is emptied while the collider has its
        // own; going back to the filter then starts from a clean comparison.
        _madeFrom.reset();
        return MeshShape{_mesh};
    }
    _madeFrom = CurrentFilterMesh();
    return MeshShape{_madeFrom ? PrimitiveTriangles(*_madeFrom) : nullptr};
}

// Only the filter has to be polled: SetMesh announces a change of the own mesh itself.
bool MeshCollider::ShapeOutdated() const {
    return _mesh == nullptr && !SameMesh(_madeFrom, CurrentFilterMesh());
}

void MeshCollider::RegisterTemplateType(Scene::ComponentRegistry& registry) {
    registry.Register("MeshCollider", [](Scene::GameObject& object, const Scene::TemplateFields& fields) {
        auto& collider = object.AddComponent<MeshCollider>();
        collider.ReadCommonFields(fields);
        const bool hasVertices = fields.Has("vertices");
        if (hasVertices != fields.Has("indices")) {
            // Blames the missing list: with only vertices given, the error names indices.
            fields.Fail(hasVertices ? "indices" : "vertices",
                        "expected both vertices and indices, or neither to use the object's mesh");
        }
        if (hasVertices) {
            auto mesh = std::make_shared<TriangleMesh>();
            mesh->Vertices = ReadVertices(fields);
            mesh->Indices = ReadIndices(fields, mesh->Vertices.size());
            collider.SetMesh(std::move(mesh));
        }
    });
}

} // namespace Platform::Physics
