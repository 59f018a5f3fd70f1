#pragma once

#include "map/objects/MushroomObject.h"
#include "map/objects/ObjectPreset.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map::Object::Interactive {

// Makes mushrooms from the template of their type's preset and sets them on the ground below the position.
class MushroomFactory : public MushroomObject::Factory {
public:
    struct Settings {
        std::vector<MushroomPreset> TreePresets;
    };

    MushroomFactory(Platform::Scene::TemplateLibrary& container, Settings settings);

    // Throws MissingPresetError ("No preset for mushroom type T exists") for a type without a preset.
    MushroomObject& Create(const std::string& type, const Platform::Scene::Vector3& position) override;

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
};

} // namespace Environment::Map::Object::Interactive
