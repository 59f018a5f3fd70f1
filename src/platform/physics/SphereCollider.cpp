/*
 * Supplies a sphere of the stored radius as the collider's shape and lets templates create one by
 * name.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Platform::Physics {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    // Comes after the store, so a LocalShape call made from here on sees the new radius.
    ShapeChanged();
}

Shape SphereCollider::LocalShape() {
    return SphereShape{_radius};
}

void SphereCollider::RegisterTemplateType(Scene::ComponentRegistry& registry) {
    registry.Register("SphereCollider", [](Scene::GameObject& object, const Scene::TemplateFields& fields) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.ReadCommonFields(fields);
        // The component's current radius serves as the fallback value.
        sphere.SetRadius(ReadLength(fields, "radius", sphere.Radius()));
    });
}

} // namespace Platform::Physics
