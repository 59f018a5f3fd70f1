/*
 * Maps template type names to the factories that add the matching component. The constructor fills
 * in the scene's own types, and further ones arrive through the same Register call. Lookups take a
 * string_view without building a string, because the map compares with std::less<>.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/common/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/ParticleSystem.h"

namespace Platform::Scene {

ComponentRegistry::ComponentRegistry() {
    Animator::RegisterTemplateType(*this);
    Camera::RegisterTemplateType(*this);
    Environment::RegisterTemplateType(*this);
    Light::RegisterTemplateType(*this);
    ParticleSystem::RegisterTemplateType(*this);
    // Takes no settings from the template, so the fields parameter stays unnamed.
    Register("AsyncProvider",
             [](GameObject& object, const TemplateFields&) { object.AddComponent<AsyncProvider>(); });
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Checked before the map is touched, so an empty factory cannot displace a working one;
    // calling an empty std::function would throw.
    if (!factory) {
        Log::Error("ComponentRegistry: '" + typeName + "' registered without a factory; ignored");
        return;
    }
    auto [entry, added] = _factories.insert_or_assign(std::move(typeName), std::move(factory));
    if (!added) {
        // The name is read from the map entry because `typeName` was handed over with std::move
        // above.
        Log::Warning("ComponentRegistry: '" + entry->first +
                     "' registered again; the new factory replaces the old");
    }
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return _factories.contains(typeName);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    auto found = _factories.find(typeName);
    return found == _factories.end() ? nullptr : &found->second;
}

// Sorted by name, since std::map iterates in key order.
std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories) {
        names.push_back(name);
    }
    return names;
}

} // namespace Platform::Scene
