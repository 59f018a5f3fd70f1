/*
 * Builds a chest from its type's preset, dresses it for the season and places it at the given
 * position as is, without looking for the ground.
 */
#include "map/objects/ChestFactory.h"

#include "map/objects/PresetInstantiation.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

ChestFactory::ChestFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

ChestObject& ChestFactory::Create(const std::string& type, const Platform::Scene::Vector3& position,
                                  Season season) {
    ChestObject& chest = InstantiatePreset<ChestObject>(_container, _settings._chestPresets, "chest", type);
    // TryChangeSeasonYear dresses from the stored season, which starts as Summer, so the season is
    // set first.
    chest.SetSeasonType(season);
    chest.TryChangeSeasonYear();
    chest.transform().SetPosition(position);
    return chest;
}

} // namespace Environment::Map::Object::Interactive
