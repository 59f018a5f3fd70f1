#pragma once

#include "platform/physics/Collider.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Platform::Physics {

// A box around Center, Size long along the object's own axes.
class BoxCollider : public Collider {
public:
    Vector3 Size() const { return _size; }
    // Negative sizes are refused by the world (logged), leaving the collider without a body.
    void SetSize(const Vector3& size);

    std::string TypeName() const override { return "BoxCollider"; }

    // Registers "BoxCollider": "center": [x, y, z], "size": [x, y, z] (default [1, 1, 1]), "trigger".
    static void RegisterTemplateType(Scene::ComponentRegistry& registry);

protected:
    Shape LocalShape() override;

private:
    Vector3 _size{1.0f};
};

} // namespace Platform::Physics
