#pragma once

#include "map/objects/ObjectPreset.h"
#include "map/objects/TreeObject.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map::Object::Interactive {

// Makes trees from the template of their type's preset and stands them where they are asked for.
class TreeFactory : public TreeObject::Factory {
public:
    struct Settings {
        std::vector<TreePreset> TreePresets;
    };

    TreeFactory(Platform::Scene::TemplateLibrary& container, Settings settings);

    // Throws MissingPresetError ("No preset for tree type T exists") for a type without a preset.
    TreeObject& Create(const std::string& type, const Platform::Scene::Vector3& position) override;

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
};

} // namespace Environment::Map::Object::Interactive
