/*
 * Turns an effect name into a running effect: the name picks a preset, the preset's template is
 * instantiated, and the VisualEffect on the new object is initialised. CreateEffect does the work,
 * and Create hands out the same result as a game object. Both failures end in a log line and null,
 * so callers must test the result.
 */
#include "characters/effects/VisualEffectFactory.h"

#include "characters/effects/VisualEffect.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>

namespace TuvraClient::Gameplay {

VisualEffectFactory::Settings VisualEffectFactory::Settings::Packaged() {
    return {.VisualEffectPresets = {
                {"ore_marker", "effects/ore_marker"},
                {"w0", "effects/scan_oak"},
                {"w1", "effects/scan_pine"},
                {"w2", "effects/scan_birch"},
                {"w3", "effects/scan_dead_tree"},
                {"freeze", "effects/freeze"},
            }};
}

VisualEffectFactory::VisualEffectFactory(Platform::Scene::TemplateLibrary& templates, Settings settings)
    : _templates(templates), _settings(std::move(settings)) {}

const VisualEffectFactory::VisualEffectConfig* VisualEffectFactory::Find(const std::string& name) const {
    const auto& presets = _settings.VisualEffectPresets;
    // Compares whole names, case included. The pointer returned leads into _settings, so it holds
    // only while the preset list stays unchanged.
    const auto found = std::ranges::find(presets, name, &VisualEffectConfig::Name);
    return found == presets.end() ? nullptr : &*found;
}

VisualEffect* VisualEffectFactory::CreateEffect(const std::string& name,
                                                const Platform::Scene::Vector3& position, float lifetime) {
    const VisualEffectConfig* preset = Find(name);
    if (preset == nullptr) {
        Platform::Log::Warning("VisualEffectFactory: no effect named '" + name + "'");
        return nullptr;
    }
    Platform::Scene::GameObject* object = _templates.TryInstantiate(preset->Prefab);
    if (object == nullptr) {
        Platform::Log::Error("VisualEffectFactory: the template '" + preset->Prefab + "' of effect '" + name +
                             "' could not be made");
        return nullptr;
    }
    auto* effect = object->GetComponent<VisualEffect>();
    // A template may bring its own VisualEffect, which is then reused; otherwise one is added, so
    // Init has a component to work on either way.
    if (effect == nullptr) {
        effect = &object->AddComponent<VisualEffect>();
    }
    // Comes after instantiation because Init searches the object and its children for particle
    // systems.
    effect->Init(position, lifetime);
    return effect;
}

Platform::Scene::GameObject* VisualEffectFactory::Create(const std::string& name,
                                                         const Platform::Scene::Vector3& position,
                                                         float lifetime) {
    VisualEffect* effect = CreateEffect(name, position, lifetime);
    return effect != nullptr ? &effect->gameObject() : nullptr;
}

} // namespace TuvraClient::Gameplay
