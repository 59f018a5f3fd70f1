/*
 * Builds a mushroom from its type's preset and lets Init put it on the ground.
 */
#include "map/objects/MushroomFactory.h"

#include "map/objects/PresetInstantiation.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

MushroomFactory::MushroomFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

MushroomObject& MushroomFactory::Create(const std::string& type, const Platform::Scene::Vector3& position) {
    MushroomObject& mushroom =
        InstantiatePreset<MushroomObject>(_container, _settings.TreePresets, "mushroom", type);
    // Init takes the height from the tile below: given y 0 over a tile surface at 2.5, the
    // mushroom stands at 2.5.
    mushroom.Init(position);
    return mushroom;
}

} // namespace Environment::Map::Object::Interactive
