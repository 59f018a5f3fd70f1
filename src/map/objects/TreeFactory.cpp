#include "map/objects/TreeFactory.h"

#include "map/objects/PresetInstantiation.h"

#include <utility>

namespace Environment::Map::Object::Interactive {

TreeFactory::TreeFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

TreeObject& TreeFactory::Create(const std::string& type, const Platform::Scene::Vector3& position) {
    TreeObject& tree = InstantiatePreset<TreeObject>(_container, _settings.TreePresets, "tree", type);
    tree.Type = type;
    tree.transform().SetPosition(position);
    return tree;
}

} // namespace Environment::Map::Object::Interactive
