/*
 * Turns a stone type, a position and a season into a placed stone by way of the preset list and
 * the template library.
 */
#include "map/objects/StoneFactory.h"

#include "map/objects/PresetInstantiation.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

StoneFactory::StoneFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

StoneObject& StoneFactory::Create(const std::string& type, const Platform::Scene::Vector3& position,
                                  Season season) {
    StoneObject& stone = InstantiatePreset<StoneObject>(_container, _settings.StonePresets, "stone", type);
    // The season must be stored before TryChangeSeasonYear reads it; otherwise the stone would be
    // dressed for its default, summer.
    stone.SetSeasonType(season);
    stone.Type = type;
    stone.TryChangeSeasonYear();
    stone.transform().SetPosition(position);
    return stone;
}

} // namespace Environment::Map::Object::Interactive
