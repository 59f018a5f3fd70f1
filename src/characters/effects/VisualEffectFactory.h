#pragma once

#include "characters/IVisualEffectFactory.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace TuvraClient::Gameplay {

class VisualEffect;

// Makes effects by name from the templates of its presets: the first preset of that name wins.
class VisualEffectFactory final : public IVisualEffectFactory {
public:
    struct VisualEffectConfig {
        std::string Name;
        // The effect's template.
        std::string Prefab;
    };
    struct Settings {
        std::vector<VisualEffectConfig> VisualEffectPresets;

        // The packaged effects: "ore_marker" over scanned ore, one marker per tree type ("w0" to "w3"),
        // and "freeze" for the battle field.
        static Settings Packaged();
    };

    VisualEffectFactory(Platform::Scene::TemplateLibrary& templates, Settings settings);

    // The effect made and started, or null (logged) when no preset has that name or its template fails.
    VisualEffect* CreateEffect(const std::string& name, const Platform::Scene::Vector3& position,
                               float lifetime);

    Platform::Scene::GameObject* Create(const std::string& name, const Platform::Scene::Vector3& position,
                                        float lifetime) override;

    const Settings& Presets() const { return _settings; }

private:
    const VisualEffectConfig* Find(const std::string& name) const;

    Platform::Scene::TemplateLibrary& _templates;
    Settings _settings;
};

} // namespace TuvraClient::Gameplay
