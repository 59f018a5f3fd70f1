#include "app/AppInstaller.h"

#include "app/ApplicationQuit.h"
#include "app/AutoMoveRelay.h"
#include "app/GamePanels.h"
#include "app/WheelZoom.h"
#include "app/WorldInstaller.h"
#include "app/WorldTemplates.h"
#include "app/WorldView.h"
#include "core/config/AppConfig.h"
#include "core/controller/AppController.h"
#include "core/controller/WorldMap.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/MobileInputManager.h"
#include "environment/WeatherInstaller.h"
#include "map/mountains/MountainsProvider.h"
#include "network/session/SessionController.h"
#include "panels/UIInstaller.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/ui/EventSystem.h"

namespace TuvraClient::Base {
namespace {

// What the world is composed from besides the bindings.
struct WorldParts {
    WorldTemplates& Templates;
    const Platform::Storage::ResourceLocator& Resources;
    Services::IAppLogger& Logger;
    Platform::Scene::AsyncProvider& Async;
    const AppSettings& Settings;
    Environment::Weather::WeatherInstaller& Weather;
    Environment::Map::MountainsProvider& Mountains;
};

using namespace StandIns;

// The session sees only where and how to connect, not the whole configuration.
Network::SessionOptions SessionOptionsOf(const AppConfig& config) {
    return {.Host = config.Host, .Key = config.Key, .CaFile = config.CaFile};
}

// The world map and the seasons the controller drives are the real ones; characters and ships are
// stand-ins until each part exists, and the controller calls them at the right steps already.
void ConstructController(GameScene& scene, AppController& controller, ClientBindings& bindings,
                         UI::UIInstaller& panels, const WorldParts& world) {
    auto& sailing = scene.Make<StandInSailingController>();
    auto& seasons = world.Weather.Manager();
    auto& overlay = panels.Resolve<UI::UIOverlay>();
    auto& mapPanel = panels.Resolve<UI::MapPanel>();
    bindings.World = &WorldInstaller::Install(
        {scene, world.Templates, world.Resources, world.Logger, world.Async, *bindings.Session,
         world.Settings, *bindings.LocalPlayer, sailing, seasons, world.Mountains, overlay, mapPanel});
    controller.Construct({*bindings.Fsm, *bindings.States, panels.MessageFactory(), panels.Popup(),
                          panels.Login().LoginInit, *bindings.Quit, *bindings.World,
                          scene.Make<StandInCharacterFactory>(), scene.Make<StandInActionSelector>(),
                          panels.Resolve<UI::ProgressVisualizerPanel>(), sailing,
                          world.Weather.ApplicationSeason(), scene.Make<StandInScreenSleep>()});
    controller.SetupUI(overlay, mapPanel);
}

// Input first: the feed puts this frame's input into the state, then the event system hands it to the
// widgets; both run in the Input phase, before any tick.
void InstallInput(GameScene& scene, ClientBindings& bindings, const ClientServices& services) {
    bindings.Input = &scene.Make<Platform::Input::InputState>();
    bindings.Feed = &scene.Make<Platform::Input::InputFeed>(*bindings.Input);
    if (services.AttachFrontEnd) {
        services.AttachFrontEnd(scene.World(), *bindings.Feed);
    }
    bindings.Feed->AttachTo(scene.World());
    bindings.Events = &scene.MakeWorldBound<Platform::UI::EventSystem>(scene.World(), *bindings.Input);
    bindings.Events->AttachToFrames();
    if (services.ShowPointer) {
        services.ShowPointer(*bindings.Events, *bindings.Input);
    }
}

// The world's templates, and where its packaged resources come from.
WorldTemplates& InstallWorldTemplates(GameScene& scene, const Platform::Storage::ResourceLocator& resources,
                                      const Platform::Input::InputState& keyboard) {
    return scene.Make<WorldTemplates>(scene.World(), scene.Components(), resources, &keyboard);
}

// The packaged mountain list, read at composition so it is there before anything is initialised.
Environment::Map::MountainsProvider& InstallMountains(GameScene& scene, WorldTemplates& templates,
                                                      const Platform::Storage::ResourceLocator& resources) {
    auto& mountains = scene.Make<Environment::Map::MountainsProvider>(
        Environment::Map::MountainsProvider::Settings::Packaged(), templates.Library(),
        [&resources](std::string_view name) { return resources.LoadText(name); });
    mountains.Initialize();
    return mountains;
}

} // namespace

ClientBindings& AppInstaller::InstallBindings(GameScene& scene, const ClientServices& services) {
    ClientBindings& bindings = scene.Make<ClientBindings>();
    Platform::Scene::Scene& world = scene.World();
    auto& session =
        scene.Make<Network::SessionController>(SessionOptionsOf(services.Config), services.Logger);
    bindings.Session = &session;
    InstallInput(scene, bindings, services);

    auto& async = world.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    auto& panels = scene.Make<UI::UIInstaller>(
        UI::UIInstaller::Dependencies{world, async, services.Settings, services.Credentials});
    panels.InstallBindings();
    bindings.Panels = &panels;

    const Platform::Storage::ResourceLocator& resources =
        services.Resources != nullptr ? *services.Resources
                                      : scene.Make<Platform::Storage::ResourceLocator>();
    auto& templates = InstallWorldTemplates(scene, resources, *bindings.Input);
    auto& mountains = InstallMountains(scene, templates, resources);
    auto& weather = scene.Make<Environment::Weather::WeatherInstaller>(services.Settings);

    bindings.Fsm = &scene.Make<AppFSM::ApplicationFSM>();
    auto& localPlayer = scene.Make<StandInLocalPlayer>();
    bindings.LocalPlayer = &localPlayer;
    auto& autoMove = scene.Make<AutoMoveRelay>();
    BindGamePanels(panels);
    bindings.PanelTable = &scene.Make<AppFSM::PanelTable>(MakePanelTable(panels));
    bindings.States = &scene.Make<AppFSM::AppStates>(*bindings.PanelTable, autoMove, localPlayer);
    auto& input =
        scene.Make<MobileInputManager>(*bindings.Fsm, bindings.States->Gameplay, bindings.States->Battle,
                                       *bindings.Input, world.GetClock(), bindings.Events);
    bindings.Quit = &scene.Make<ApplicationQuit>();
    auto& settings = scene.Make<AppController::AppSettings>();
    auto& controller = scene.Make<AppController>(session, settings, input, localPlayer, services.Logger,
                                                 scene.Make<StandInNetworkPlayerFactory>(), world.GetClock());
    autoMove.SetTarget(controller);
    bindings.Controller = &controller;
    ConstructController(scene, controller, bindings, panels,
                        {templates, resources, services.Logger, async, settings, weather, mountains});
    WorldView::Install(world, [&localPlayer] { return localPlayer.Position(); });

    auto& wheel =
        scene.Make<WheelZoom>(*bindings.Input, bindings.Events, *bindings.Fsm, bindings.States->Gameplay,
                              *panels.Resolve<UI::UIOverlay>().ZoomSlider);
    world.AddFrameHook(Platform::Scene::FramePhase::Update, [&wheel] { wheel.Tick(); });

    Lifecycle& objects = scene.Objects();
    objects.OnTick("SessionController", [&session] { session.Tick(); });
    objects.OnDispose("SessionController", [&session] { session.Dispose(); });
    objects.OnTick("MobileInputManager", [&input] { input.Tick(); });
    objects.OnInitialize("AppController", [&controller] { controller.Initialize(); });
    objects.OnTick("AppController", [&controller] { controller.Tick(); });
    return bindings;
}

} // namespace TuvraClient::Base
