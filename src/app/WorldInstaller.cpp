/*
 * Builds the world from its parts: first the map provider, then the tile and object factories, and
 * last the world map that is given them. Effects, mountains and buildings are made while the world
 * map's arguments are filled in. Shared objects are made through the game scene and passed on by
 * reference, so they have to live as long as the world map uses them. A missing map list ends the
 * installation with an exception, while a building that throws is logged and skipped.
 */
#include "app/WorldInstaller.h"

#include "app/GameScene.h"
#include "app/GameplaySettingsInstaller.h"
#include "app/PackagedMountains.h"
#include "app/WorldTemplates.h"
#include "characters/effects/VisualEffectFactory.h"
#include "core/controller/WorldMap.h"
#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/MapObjectsInstaller.h"
#include "map/buildings/PortObj.h"
#include "map/objects/MapObjectPresets.h"
#include "map/provider/MapProvider.h"
#include "map/tiles/MapTileFactory.h"
#include "platform/common/Log.h"
#include "platform/storage/ResourceLocator.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace TuvraClient::Base {
namespace {

namespace Interactive = Environment::Map::Object::Interactive;
using Environment::Map::Object::MapObjBase;

// Without the list's text there is nothing to parse, so this throws, and the exception leaves
// Install as well.
Environment::Map::Provider::MapProvider& MakeMapProvider(const WorldInstaller::Dependencies& parts) {
    using Environment::Map::Provider::MapProviderSettings;
    const auto list = parts.Resources.LoadText(MapProviderSettings::ResourceName);
    if (!list) {
        throw std::runtime_error("WorldInstaller: the packaged map list is missing");
    }
    return parts.Scene.Make<Environment::Map::Provider::MapProvider>(MapProviderSettings::FromJson(*list),
                                                                     parts.Logger, parts.Resources);
}

// A building whose template does not load is left out; the world goes on without it.
template <class Make> void AddBuilding(std::vector<MapObjBase*>& buildings, Make make) {
    // make() runs before push_back, so a throw leaves the list as it was. If the port fails, for
    // instance, the list still gets the castle, the academy and the glade, with no null entry in
    // between.
    try {
        buildings.push_back(&make());
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("WorldInstaller: a building is missing: ") + error.what());
    }
}

// A fixed piece of the central map's scenery, made from its template; throws when it can't be.
MapObjBase& ScenePiece(const WorldInstaller::Dependencies& parts, const char* templateName) {
    auto* piece = parts.Templates.Library().Instantiate(templateName).GetComponent<MapObjBase>();
    // This exception is caught by AddBuilding, which logs it with the template's name and carries
    // on.
    if (piece == nullptr) {
        throw std::runtime_error(std::string(templateName) + " has no MapObjBase");
    }
    return *piece;
}

// Returns from zero to four buildings, in the order castle, port, academy, glade. A failed one
// leaves no gap, so a position in the list does not tell which building it holds.
std::vector<MapObjBase*> MakeBuildings(const WorldInstaller::Dependencies& parts) {
    auto& installer = parts.Scene.Make<Environment::Map::Object::MapObjectsInstaller>(
        parts.Templates.Library(), parts.Session, Environment::Map::Object::MapObjectsInstaller::Templates{});
    std::vector<MapObjBase*> buildings;
    AddBuilding(buildings, [&]() -> MapObjBase& { return installer.Castle(); });
    AddBuilding(buildings, [&]() -> MapObjBase& { return installer.Port(); });
    AddBuilding(buildings, [&]() -> MapObjBase& { return installer.Academy(); });
    AddBuilding(buildings,
                [&]() -> MapObjBase& { return ScenePiece(parts, WorldInstaller::ForestGladeTemplate); });
    // The wind is not one of the buildings and stays out of the list. The result is ignored, so
    // the buildings are returned whether or not it could be made.
    parts.Templates.Library().TryInstantiate(WorldInstaller::WindTemplate);
    return buildings;
}

} // namespace

WorldMap& WorldInstaller::Install(const Dependencies& parts) {
    GameScene& scene = parts.Scene;
    auto& library = parts.Templates.Library();
    // Done before the factories, so a missing map list stops the installation before they are
    // made.
    auto& maps = MakeMapProvider(parts);
    const Gameplay::GameplaySettingsInstaller& settings = parts.GameplaySettings;
    auto& tiles = scene.Make<Environment::Map::MapTileFactory>(library, settings.MapTilesConfig);
    // Trees take the seasons when their factory is made; tiles get their season with each call to
    // Create instead.
    auto& trees = scene.Make<Interactive::TreeFactory>(library, settings.TreeFactoryConfig, parts.Seasons);
    auto& stones = scene.Make<Interactive::StoneFactory>(library, settings.StoneFactoryConfig);
    auto& mushrooms = scene.Make<Interactive::MushroomFactory>(library, settings.MushroomFactoryConfig);
    auto& herbs = scene.Make<Interactive::HerbFactory>(library, settings.HerbFactoryConfig);
    auto& chests = scene.Make<Interactive::ChestFactory>(library, settings.ChestFactoryConfig);

    // The braced members are evaluated in the order written, so the effects and mountains exist
    // before MakeBuildings runs, and the world map itself is made after all of them.
    return scene.Make<WorldMap>(WorldMap::Dependencies{
        .Scene = scene.World(),
        .Async = parts.Async,
        .Maps = maps,
        .Tiles = [&tiles](std::uint8_t type, const Network::IntPoint& point, std::int16_t direction,
                          Environment::Map::SeasonType season) -> Environment::Map::MapTile& {
            // The factory is captured by reference and must outlive the world map's last request
            // for a tile.
            return tiles.Create(type, point, direction, season);
        },
        .Objects = {trees, stones, mushrooms, herbs, chests},
        .Effects = scene.Make<Gameplay::VisualEffectFactory>(library, settings.VfxFactoryConfig),
        .Mountains = scene.Make<PackagedMountains>(parts.Mountains, parts.Seasons),
        .Seasons = parts.Seasons,
        .LocalPlayer = parts.LocalPlayer,
        .Sailing = parts.Sailing,
        .Session = parts.Session,
        .Settings = parts.Settings,
        .Buildings = MakeBuildings(parts),
        .Overlay = &parts.Overlay,
        .MapPanel = &parts.MapPanel,
    });
}

} // namespace TuvraClient::Base
