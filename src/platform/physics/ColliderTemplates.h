#pragma once

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Platform::Physics {

// Registers the template types "BoxCollider", "SphereCollider", "CapsuleCollider" and "MeshCollider"
// (their fields are listed with each class). Called by the composition root on its registry.
void RegisterTemplateTypes(Scene::ComponentRegistry& registry);

} // namespace Platform::Physics
