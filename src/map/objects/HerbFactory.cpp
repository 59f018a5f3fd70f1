/*
 * Builds a herb from the preset of its type, applies the season and then moves it to exactly the
 * position passed in.
 */
#include "map/objects/HerbFactory.h"

#include "map/objects/PresetInstantiation.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

HerbFactory::HerbFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

HerbObject& HerbFactory::Create(const std::string& type, const Platform::Scene::Vector3& position,
                                Season season) {
    HerbObject& herb = InstantiatePreset<HerbObject>(_container, _settings.HerbPresets, "herb", type);
    // Set before TryChangeSeasonYear, which takes no season as an argument.
    herb.SetSeasonType(season);
    herb.TryChangeSeasonYear();
    herb.transform().SetPosition(position);
    return herb;
}

} // namespace Environment::Map::Object::Interactive
