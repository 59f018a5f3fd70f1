#include "app/WorldTemplates.h"

#include "environment/scenery/SceneryComponents.h"
#include "map/mountains/Mountain.h"
#include "map/objects/MapObjectTypes.h"
#include "map/tiles/TileComponents.h"
#include "platform/common/Log.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateError.h"
#include "platform/storage/ResourceLocator.h"

namespace TuvraClient::Base {

namespace {

Platform::Scene::ComponentRegistry&
WithWorldComponents(Platform::Scene::ComponentRegistry& registry,
                    const Environment::Weather::SceneryServices& scenery) {
    Environment::Map::RegisterTileComponents(registry);
    Environment::Weather::RegisterSceneryComponents(registry, scenery);
    Environment::Map::Mountain::RegisterTemplateType(registry);
    Environment::Map::Object::RegisterMapObjectTypes(registry);
    return registry;
}

Platform::Scene::ColorPalette LoadPalette(const Platform::Storage::ResourceLocator& resources) {
    const std::optional<std::string> text = resources.LoadText(WorldTemplates::PaletteResource);
    if (!text) {
        return {};
    }
    try {
        return Platform::Scene::ColorPalette::FromJson(WorldTemplates::PaletteResource, *text);
    } catch (const Platform::Scene::TemplateError& error) {
        Platform::Log::Error(error.what());
        return {};
    }
}

} // namespace

WorldTemplates::WorldTemplates(Platform::Scene::Scene& scene, Platform::Scene::ComponentRegistry& registry,
                               const Platform::Storage::ResourceLocator& resources,
                               const Platform::Input::InputState* keyboard)
    : _library(scene, WithWorldComponents(registry, {keyboard, &_sceneryRandom}),
               Platform::Scene::TemplateLibrary::FolderSource(resources.AssetsFolder() / TemplatesFolder)) {
    _library.SetPalette(LoadPalette(resources));
}

} // namespace TuvraClient::Base
