#include "platform/scene/ComponentRegistry.h"

#include "platform/common/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/ParticleSystem.h"

#include <algorithm>

namespace Platform::Scene {

ComponentRegistry::ComponentRegistry() {
    Animator::RegisterTemplateType(*this);
    Camera::RegisterTemplateType(*this);
    Environment::RegisterTemplateType(*this);
    Light::RegisterTemplateType(*this);
    ParticleSystem::RegisterTemplateType(*this);
    Register("AsyncProvider",
             [](GameObject& object, const TemplateFields&) { object.AddComponent<AsyncProvider>(); });
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    if (!factory) {
        Log::Error("ComponentRegistry: '" + typeName + "' registered without a factory; ignored");
        return;
    }
    ForgetEarlier(typeName);
    _factories.emplace(std::move(typeName), std::move(factory));
}

void ComponentRegistry::RegisterPrepared(std::string typeName, Preparer preparer) {
    if (!preparer) {
        Log::Error("ComponentRegistry: '" + typeName + "' registered without a factory; ignored");
        return;
    }
    ForgetEarlier(typeName);
    _preparers.emplace(std::move(typeName), std::move(preparer));
}

// Drops an earlier registration of `typeName`, with the warning.
void ComponentRegistry::ForgetEarlier(const std::string& typeName) {
    if (_factories.erase(typeName) + _preparers.erase(typeName) > 0) {
        Log::Warning("ComponentRegistry: '" + typeName +
                     "' registered again; the new factory replaces the old");
    }
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return _factories.contains(typeName) || _preparers.contains(typeName);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    auto found = _factories.find(typeName);
    return found == _factories.end() ? nullptr : &found->second;
}

const ComponentRegistry::Preparer* ComponentRegistry::FindPreparer(std::string_view typeName) const {
    auto found = _preparers.find(typeName);
    return found == _preparers.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories) {
        names.push_back(name);
    }
    for (const auto& [name, preparer] : _preparers) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Platform::Scene
