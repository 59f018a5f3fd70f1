#pragma once

#include "platform/physics/Collider.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Platform::Physics {

// A capsule around Center standing along the object's y axis. Height is the full length, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

    std::string TypeName() const override { return "CapsuleCollider"; }

    // Registers "CapsuleCollider": "center", "radius" (default 0.5), "height" (default 2), "trigger".
    static void RegisterTemplateType(Scene::ComponentRegistry& registry);

protected:
    Shape LocalShape() override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

} // namespace Platform::Physics
