#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Mesh.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Platform::Physics {

// Triangles around Center: its own mesh when it has one, otherwise the primitive of the object's
// MeshFilter (followed when that changes). Both sides of every triangle are solid to rays.
class MeshCollider : public Collider {
public:
    // Null goes back to the MeshFilter. A malformed mesh is refused by the world (logged).
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    const std::shared_ptr<const TriangleMesh>& OwnMesh() const { return _mesh; }
    bool UsesMeshFilter() const { return _mesh == nullptr; }

    std::string TypeName() const override { return "MeshCollider"; }

    // Registers "MeshCollider": "center", "trigger", and either "vertices" (x, y, z numbers, three per
    // vertex) with "indices" (three per triangle), or neither, to use the object's "mesh".
    static void RegisterTemplateType(Scene::ComponentRegistry& registry);

protected:
    Shape LocalShape() override;
    bool ShapeOutdated() const override;
    bool FollowsOutsideData() const override { return true; }

private:
    std::optional<Scene::Mesh> CurrentFilterMesh() const;

    std::shared_ptr<const TriangleMesh> _mesh;
    // The MeshFilter mesh the current shape was made from, when it came from one.
    std::optional<Scene::Mesh> _madeFrom;
};

} // namespace Platform::Physics
