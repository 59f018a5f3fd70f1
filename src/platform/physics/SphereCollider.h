#pragma once

#include "platform/physics/Collider.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Platform::Physics {

// A sphere around Center. It stays round under a non-uniform scale: the largest scale sizes it.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::string TypeName() const override { return "SphereCollider"; }

    // Registers "SphereCollider": "center", "radius" (default 0.5), "trigger".
    static void RegisterTemplateType(Scene::ComponentRegistry& registry);

protected:
    Shape LocalShape() override;

private:
    float _radius = 0.5f;
};

} // namespace Platform::Physics
