#pragma once

// The world map of the game scene on the packaged map, tiles and objects, for the world benchmarks.

#include "app/GameScene.h"
#include "app/WorldTemplates.h"
#include "characters/effects/VisualEffectFactory.h"
#include "core/controller/AppSettings.h"
#include "core/controller/IMountainPlacer.h"
#include "core/controller/WorldMap.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/log/IAppLogger.h"
#include "map/objects/MapObjectPresets.h"
#include "map/provider/MapProvider.h"
#include "map/tiles/MapTileFactory.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Scene.h"
#include "platform/storage/ResourceLocator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace BenchWorld {

namespace Base = TuvraClient::Base;
namespace Gameplay = TuvraClient::Gameplay;
namespace Interactive = Environment::Map::Object::Interactive;
using Platform::Scene::Vector3;

// Drops each message, so the map provider and the session, which share this logger, add no console
// output to the measured time.
class SilentLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// The list is empty, so code that walks it has nothing to place; a direct call to Place throws at
// once instead of handing back a null mountain.
class NoMountains final : public Base::IMountainPlacer {
public:
    const std::vector<Record>& Mountains() const override { return _none; }
    std::unique_ptr<Base::IPlacedMountain> Place(int, int, const Vector3&) override {
        throw std::logic_error("no mountains here");
    }

private:
    // A member rather than a local, because Mountains() returns a reference that must outlive the
    // call.
    std::vector<Record> _none;
};

// Looks in the source tree's assets and in a generated folder searched for from the program's own
// folder. If that search finds nothing, an empty path is passed on and no error is raised here.
inline Platform::Storage::ResourceLocator BuiltResources() {
    return Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets",
                                              Platform::Storage::ResourceLocator::FindGeneratedFolder(
                                                  Platform::Storage::ResourceLocator::ProgramFolder())
                                                  .value_or(""));
}

// Throws with the resource's name when it is absent, so setup stops there and the parsers are not
// given empty text.
inline std::string PackagedText(const Platform::Storage::ResourceLocator& resources, const char* name) {
    auto text = resources.LoadText(name);
    if (!text) {
        throw std::runtime_error(std::string("missing packaged resource ") + name);
    }
    return *text;
}

// The world map of the game scene with the packaged map, tiles and objects; characters, ships and the
// connection are stand-ins.
struct World {
    // Maps and Presets are initialised here but still run in declaration order, after Log and
    // Resources, which they read.
    World()
        : Maps(Environment::Map::Provider::MapProviderSettings::FromJson(PackagedText(Resources, "maps")),
               Log, Resources),
          Presets(Interactive::MapObjectPresets::Parse(
              PackagedText(Resources, "templates/objects/map_object_presets"))) {
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        // The raw pointer has to be taken before the move on the next line empties `socket`.
        Socket = socket.get();
        Session = std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "k", Log);
        Session->Connect();
        Socket->Open();
        // Created last because it receives nearly all the other members, and dereferences Session,
        // which is null until the lines above have run.
        Map = std::make_unique<Base::WorldMap>(Base::WorldMap::Dependencies{
            .Scene = Scene,
            .Async = Scene.CreateObject("async").AddComponent<Platform::Scene::AsyncProvider>(),
            .Maps = Maps,
            .Tiles = [this](std::uint8_t type, const TuvraClient::Network::IntPoint& point,
                            std::int16_t direction, Environment::Map::SeasonType season)
                -> Environment::Map::MapTile& { return Tiles.Create(type, point, direction, season); },
            .Objects = {Trees, Stones, Mushrooms, Herbs, Chests},
            .Effects = Effects,
            .Mountains = Mountains,
            .Seasons = Seasons,
            .LocalPlayer = Player,
            .Sailing = Sailing,
            .Session = *Session,
            .Settings = Settings,
            .Buildings = {},
        });
    }

    // About fifty items on the ground around `center`, one every 7.5 units on a square grid.
    void SpawnAround(const Vector3& center) {
        static const char* const types[] = {"w0", "w1", "k0", "h0", "m0"};
        // Seven by seven positions give 49 items. `n` runs on across rows, so the second row
        // starts at 7 % 5 = 2, "k0"; the first four types appear ten times and "m0" nine.
        int n = 0;
        for (int i = -3; i <= 3; ++i) {
            for (int j = -3; j <= 3; ++j) {
                // An item's `y` is the ground-plane coordinate, so it takes the centre's z; the
                // centre's height is ignored. With the centre at 0, both coordinates run from
                // -21.5 to 23.5.
                Map->SpawnItem({.x = center.x + 7.5f * i + 1.0f,
                                .y = center.z + 7.5f * j + 1.0f,
                                .type = types[n++ % 5]});
            }
        }
    }

    SilentLogger Log;
    Platform::Storage::ResourceLocator Resources = BuiltResources();
    // The game scene's world, physics and component types.
    Base::GameScene Game;
    // Refers to the scene owned by Game, so Game must be declared first.
    Platform::Scene::Scene& Scene = Game.World();
    Base::WorldTemplates Templates{Scene, Game.Components(), Resources};
    Environment::Map::Provider::MapProvider Maps;
    Environment::Map::MapTileFactory Tiles{Templates.Library(),
                                           Environment::Map::MapTileFactory::Settings::Packaged()};
    Base::StandIns::StandInManagerSeasonsYear Seasons;
    // Must precede the factories below, which are built from its parts.
    Interactive::MapObjectPresets Presets;
    Interactive::TreeFactory Trees{Templates.Library(), Presets.Trees, Seasons};
    Interactive::StoneFactory Stones{Templates.Library(), Presets.Stones};
    Interactive::MushroomFactory Mushrooms{Templates.Library(), Presets.Mushrooms};
    Interactive::HerbFactory Herbs{Templates.Library(), Presets.Herbs};
    Interactive::ChestFactory Chests{Templates.Library(), Presets.Chests};
    TuvraClient::Gameplay::VisualEffectFactory Effects{
        Templates.Library(), TuvraClient::Gameplay::VisualEffectFactory::Settings::Packaged()};
    NoMountains Mountains;
    Base::StandIns::StandInLocalPlayer Player;
    Base::StandIns::StandInSailingController Sailing;
    Base::AppSettings Settings;
    // Not owned: Session holds the socket, so this pointer is valid only while Session lives.
    TuvraClient::Network::ScriptedWebSocket* Socket = nullptr;
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
    // Declared last so that it is destroyed first, while everything it was given still exists.
    std::unique_ptr<Base::WorldMap> Map;
};

} // namespace BenchWorld
