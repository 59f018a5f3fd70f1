/*
 * Gives one registry to each collider class in turn, so that a single call makes them all
 * available to templates; a new collider type needs its line here.
 */
#include "platform/physics/ColliderTemplates.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace Platform::Physics {

void RegisterTemplateTypes(Scene::ComponentRegistry& registry) {
    BoxCollider::RegisterTemplateType(registry);
    SphereCollider::RegisterTemplateType(registry);
    CapsuleCollider::RegisterTemplateType(registry);
    MeshCollider::RegisterTemplateType(registry);
}

} // namespace Platform::Physics
