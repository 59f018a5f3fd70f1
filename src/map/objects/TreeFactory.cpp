/*
 * Builds a tree from its type's preset, dresses its whole object tree and places it at the
 * requested position.
 */
#include "map/objects/TreeFactory.h"

#include "environment/IManagerSeasonsYear.h"
#include "map/objects/PresetInstantiation.h"
#include "map/objects/SeasonalDress.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

TreeFactory::TreeFactory(Platform::Scene::TemplateLibrary& container, Settings settings,
                         const Environment::Weather::IManagerSeasonsYear& seasons)
    : _container(container), _settings(std::move(settings)), _seasons(seasons) {}

TreeObject& TreeFactory::Create(const std::string& type, const Platform::Scene::Vector3& position) {
    TreeObject& tree = InstantiatePreset<TreeObject>(_container, _settings.TreePresets, "tree", type);
    tree.Type = type;
    // The season is asked for at each call, not kept from construction, so trees made after a
    // change of season wear the new one while those already standing are not touched here.
    DressForSeason(tree.gameObject(), _seasons.CurrentSeason());
    tree.transform().SetPosition(position);
    return tree;
}

} // namespace Environment::Map::Object::Interactive
