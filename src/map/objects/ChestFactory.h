#pragma once

#include "map/objects/ChestObject.h"
#include "map/objects/ObjectPreset.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map::Object::Interactive {

// Makes chests from the template of their type's preset, dressed for the season, standing where they are
// asked for.
class ChestFactory : public ChestObject::Factory {
public:
    struct Settings {
        std::vector<ChestPreset> _chestPresets;
    };

    ChestFactory(Platform::Scene::TemplateLibrary& container, Settings settings);

    // Throws MissingPresetError ("No preset for chest type T exists") for a type without a preset.
    ChestObject& Create(const std::string& type, const Platform::Scene::Vector3& position,
                        Season season) override;

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
};

} // namespace Environment::Map::Object::Interactive
