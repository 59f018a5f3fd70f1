/*
 * Stores the full edge lengths of a box and gives them to the physics world as a shape on request.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Platform::Physics {

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

Shape BoxCollider::LocalShape() {
    // The shape is built from half the size: 2 by 1 by 4 goes in as 1 by 0.5 by 2.
    return BoxShape{_size * 0.5f};
}

void BoxCollider::RegisterTemplateType(Scene::ComponentRegistry& registry) {
    registry.Register("BoxCollider", [](Scene::GameObject& object, const Scene::TemplateFields& fields) {
        auto& box = object.AddComponent<BoxCollider>();
        box.ReadCommonFields(fields);
        box.SetSize(ReadExtents(fields, "size", box.Size()));
    });
}

} // namespace Platform::Physics
