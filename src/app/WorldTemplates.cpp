/*
 * Sets up the template library the world is made from: registers the component types, supplies the
 * loader for template texts and sets the palette. Registration runs while the library is still
 * being constructed, so types that need the library are given a reference to a pointer that is
 * filled in afterwards.
 */
#include "app/WorldTemplates.h"

#include "battle/world/WorldBattleTemplateTypes.h"
#include "characters/CharacterTemplateTypes.h"
#include "characters/sailing/Ship.h"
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

// Returns the registry so that registration can run inside the library's constructor arguments.
// The pointer behind library is still null here and must not be followed until the constructor's
// body has set it.
Platform::Scene::ComponentRegistry&
WithWorldComponents(Platform::Scene::ComponentRegistry& registry, Platform::Scene::TemplateLibrary*& library,
                    const Environment::Weather::SceneryServices& scenery) {
    Gameplay::RegisterCharacterTemplateTypes(registry, library);
    Environment::Map::RegisterTileComponents(registry);
    Environment::Weather::RegisterSceneryComponents(registry, scenery);
    Environment::Map::Mountain::RegisterTemplateType(registry);
    Environment::Map::Object::RegisterMapObjectTypes(registry);
    TuvraClient::Gameplay::Sailing::Ship::RegisterTemplateType(registry);
    WorldSpaceBattle::RegisterWorldBattleTemplateTypes(registry);
    return registry;
}

// A missing palette and one that raises TemplateError both give a default palette, so construction
// goes on; other exceptions pass through.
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

// _self and _sceneryRandom must stay declared before _library, because members are initialized in
// declaration order and the library's arguments use both.
WorldTemplates::WorldTemplates(Platform::Scene::Scene& scene, Platform::Scene::ComponentRegistry& registry,
                               const Platform::Storage::ResourceLocator& resources,
                               const Platform::Input::InputState* keyboard)
    : _library(scene, WithWorldComponents(registry, _self, {keyboard, &_sceneryRandom}),
               [resources](const std::string& name) {
                   // The name is taken relative to the folder: "scenery/wind" is read from
                   // "templates/scenery/wind".
                   return resources.LoadText(std::string(TemplatesFolder) + "/" + name);
               }) {
    _self = &_library;
    _library.SetPalette(LoadPalette(resources));
}

} // namespace TuvraClient::Base
