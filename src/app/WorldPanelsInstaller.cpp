/*
 * Connects three panels to the running client. Each helper resolves its panel from the bindings
 * and hands it the state machine, the panel's state and the services and pictures it needs. The
 * pointers used from the bindings are dereferenced directly, so they must be set before Install
 * runs. The map panel gets its pictures through a function that remembers the map names and loads
 * a picture each time it is called.
 */
#include "app/WorldPanelsInstaller.h"

#include "app/ClientBindings.h"
#include "app/GameScene.h"
#include "app/MapPanelWorld.h"
#include "core/config/AppConfig.h"
#include "core/fsm/AppStates.h"
#include "map/provider/MapConfig.h"
#include "panels/UIInstaller.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/map/MapPanel.h"
#include "platform/common/Log.h"
#include "platform/storage/ResourceLocator.h"
#include "resources/PackagedPicture.h"
#include "resources/PictureAddress.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace TuvraClient::Base {
namespace {

using Services::PackagedPicture;

void ConstructContainer(const WorldPanelsInstaller::Dependencies& dependencies) {
    ClientBindings& bindings = dependencies.Bindings;
    bindings.Panels->Resolve<UI::ContainerPanel>().Construct(
        {.ApplicationFsm = *bindings.Fsm,
         .ContainerState = bindings.States->Container,
         .Session = *bindings.Session,
         .ResourceProvider = bindings.Pictures.Resources,
         .GifProvider = bindings.Pictures.Gifs,
         .GoldIcon = PackagedPicture::Load(dependencies.Resources, "packaged/icon_gold")});
}

void ConstructQuest(const WorldPanelsInstaller::Dependencies& dependencies) {
    ClientBindings& bindings = dependencies.Bindings;
    // The quest panel gets the base of the configured site address with a slash added at the end,
    // not the address as configured.
    bindings.Panels->Resolve<UI::QuestPanel>().Construct(
        {.ApplicationFsm = *bindings.Fsm,
         .QuestState = bindings.States->Quest,
         .Session = *bindings.Session,
         .ResourceProvider = bindings.Pictures.Resources,
         .GifProvider = bindings.Pictures.Gifs,
         .SiteAddress = Services::PictureAddress(dependencies.Config.SiteAddress).SiteBase() + "/"});
}

void ConstructMap(const WorldPanelsInstaller::Dependencies& dependencies) {
    ClientBindings& bindings = dependencies.Bindings;
    // Made in the scene and not as a local, so that it can outlive this function; the panel sees
    // the world and the player through it.
    const auto& world = dependencies.Scene.Make<MapPanelWorld>(*bindings.World, *bindings.LocalPlayer);
    bindings.Panels->Resolve<UI::MapPanel>().Construct(
        {.MapSettings = {WorldPanelsInstaller::MapPictures(dependencies.Resources)},
         .World = world,
         .ApplicationFsm = *bindings.Fsm,
         .GameplayState = bindings.States->Gameplay,
         .Clock = dependencies.Clock,
         .ArrowPicture = PackagedPicture::Load(dependencies.Resources, "packaged/map_arrow"),
         .CirclePicture = PackagedPicture::Load(dependencies.Resources, "packaged/map_circle")});
}

} // namespace

void WorldPanelsInstaller::Install(const Dependencies& dependencies) {
    ConstructContainer(dependencies);
    ConstructQuest(dependencies);
    ConstructMap(dependencies);
}

// Reads the map names once, at this call, and leaves the pictures for later. A map number is a
// position in the packaged list: with three maps, 0 to 2 load a picture, while -1 and 3 give an
// empty one.
std::function<Platform::UI::Picture(int map)>
WorldPanelsInstaller::MapPictures(const Platform::Storage::ResourceLocator& resources) {
    std::vector<std::string> names;
    const std::optional<std::string> list =
        resources.LoadText(Environment::Map::Provider::MapProviderSettings::ResourceName);
    try {
        // A missing list is parsed as empty text. When FromJson throws, the loop has not begun, so
        // names stays empty: a warning is logged and each map number later gives an empty picture.
        for (const auto& map :
             Environment::Map::Provider::MapProviderSettings::FromJson(list.value_or("")).maps) {
            names.push_back(map.map);
        }
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("MapPanel: the map list could not be read: ") + error.what());
    }
    // The names are moved into the function, which owns them, but resources is held by reference
    // and must outlive it.
    return [&resources, names = std::move(names)](int map) {
        // The sign is tested before the cast to an unsigned type, so only numbers from 0 up are
        // converted.
        if (map < 0 || static_cast<std::size_t>(map) >= names.size()) {
            return Platform::UI::Picture{};
        }
        return PackagedPicture::Load(resources, names[static_cast<std::size_t>(map)]);
    };
}

} // namespace TuvraClient::Base
