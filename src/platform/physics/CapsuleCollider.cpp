/*
 * Stores a capsule's radius and height; each setter marks the shape as changed, and the shape is
 * built from both when asked for.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Platform::Physics {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

Shape CapsuleCollider::LocalShape() {
    return CapsuleShape{_radius, _height};
}

void CapsuleCollider::RegisterTemplateType(Scene::ComponentRegistry& registry) {
    registry.Register("CapsuleCollider", [](Scene::GameObject& object, const Scene::TemplateFields& fields) {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.ReadCommonFields(fields);
        // The current values serve as fallbacks, so a template without these fields keeps the
        // defaults of 0.5 and 2.
        capsule.SetRadius(ReadLength(fields, "radius", capsule.Radius()));
        capsule.SetHeight(ReadLength(fields, "height", capsule.Height()));
    });
}

} // namespace Platform::Physics
