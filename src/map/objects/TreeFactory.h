#pragma once

#include "map/objects/ObjectPreset.h"
#include "map/objects/TreeObject.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}
namespace Environment::Weather {
class IManagerSeasonsYear;
}

namespace Environment::Map::Object::Interactive {

// Makes trees from the template of their type's preset and stands them where they are asked for, dressed
// for the season the season manager holds (leaves turn with the year although the create arguments carry
// no season).
class TreeFactory : public TreeObject::Factory {
public:
    struct Settings {
        std::vector<TreePreset> TreePresets;
    };

    TreeFactory(Platform::Scene::TemplateLibrary& container, Settings settings,
                const Environment::Weather::IManagerSeasonsYear& seasons);

    // Throws MissingPresetError ("No preset for tree type T exists") for a type without a preset.
    TreeObject& Create(const std::string& type, const Platform::Scene::Vector3& position) override;

private:
    Platform::Scene::TemplateLibrary& _container;
    Settings _settings;
    const Environment::Weather::IManagerSeasonsYear& _seasons;
};

} // namespace Environment::Map::Object::Interactive
