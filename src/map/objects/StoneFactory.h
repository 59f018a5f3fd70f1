#pragma once

#include "map/objects/ObjectPreset.h"
#include "map/objects/StoneObject.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map::Object::Interactive {

// Makes ore stones from the template of their type's preset, dressed for the season, standing where they are
// asked for.
class StoneFactory : public StoneObject::Factory {
public:
    struct Settings {
        std::vector<StonePreset> StonePresets;
    };

    StoneFactory(Platform::Scene::TemplateLibrary& container, Settings settings);

    // Throws MissingPresetError ("No preset for stone type T exists") for a type without a preset.
    StoneObject& Create(const std::string& type, const Platform::Scene::Vector3& position,
                        Season season) override;

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
};

} // namespace Environment::Map::Object::Interactive
