#include "app/AppInstaller.h"

#include "app/ApplicationQuit.h"
#include "app/AutoMoveRelay.h"
#include "app/StandInControls.h"
#include "core/config/AppConfig.h"
#include "core/controller/AppController.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInScreens.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/MobileInputManager.h"
#include "network/session/SessionController.h"
#include "panels/UIInstaller.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace TuvraClient::Base {
namespace {

using namespace StandIns;

// The panels the states switch. The login panel is real; the others hold their place until their own
// classes exist.
AppFSM::PanelSet MakePanelSet(GameScene& scene, UI::UIInstaller& panels, ClientBindings& bindings) {
    const auto named = [&bindings](const char* name, UI::IPanel& panel) -> UI::IPanel& {
        bindings.NamedPanels.emplace_back(name, &panel);
        return panel;
    };
    const auto standIn = [&](const char* name) -> StandInPanel& {
        StandInPanel& panel = scene.Make<StandInPanel>(name);
        named(name, panel);
        return panel;
    };
    UI::IPanel& chat = standIn("ChatPanel");
    UI::IPanel& map = standIn("MapPanel");
    UI::IPanel& overlay = standIn("UIOverlay");
    UI::IPanel& login = named("LoginPanel", panels.Login());
    UI::IPanel& bag = standIn("BagPanel");
    UI::IPanel& magic = standIn("MagicPanel");
    UI::IPanel& abils = standIn("AbilsPanel");
    UI::IPanel& battlePanel = standIn("BattlePanel");
    StandInPanel& battleField = standIn("BattleField");
    UI::IPanel& container = standIn("ContainerPanel");
    UI::IPanel& quest = standIn("QuestPanel");
    UI::IPanel& scan = standIn("ProgressVisualizerPanel");
    UI::IPanel& craft = standIn("CraftProgressPanel");
    return AppFSM::PanelSet{chat,  map,         overlay,     login,     bag,   magic, abils,
                            battlePanel, battleField, container, quest, scan,  craft};
}

// The world the controller drives (maps, characters, ships, seasons) through stand-ins until each part
// exists; the controller calls them at the right steps already.
void ConstructController(GameScene& scene, AppController& controller, ClientBindings& bindings,
                         UI::UIInstaller& panels) {
    controller.Construct({*bindings.Fsm, *bindings.States, panels.MessageFactory(), panels.Popup(),
                          panels.Login().LoginInit, *bindings.Quit, scene.Make<StandInWorldMap>(),
                          scene.Make<StandInCharacterFactory>(), scene.Make<StandInActionSelector>(),
                          scene.Make<StandInProgressVisualizer>(), scene.Make<StandInSailingController>(),
                          scene.Make<StandInManagerSeasonsYear>(), scene.Make<StandInScreenSleep>()});
    controller.SetupUI(scene.Make<StandInUIOverlay>(), scene.Make<StandInMapPanel>());
}

// Input first: the feed puts this frame's input into the state, then the event system hands it to the
// widgets; both run in the Input phase, before any tick.
void InstallInput(GameScene& scene, ClientBindings& bindings) {
    bindings.Input = &scene.Make<Platform::Input::InputState>();
    bindings.Feed = &scene.Make<Platform::Input::InputFeed>(*bindings.Input);
    bindings.Feed->AttachTo(scene.World());
    bindings.Events = &scene.MakeWorldBound<Platform::UI::EventSystem>(scene.World(), *bindings.Input);
    bindings.Events->AttachToFrames();
}

} // namespace

ClientBindings& AppInstaller::InstallBindings(GameScene& scene, const ClientServices& services) {
    ClientBindings& bindings = scene.Make<ClientBindings>();
    Platform::Scene::Scene& world = scene.World();
    auto& session = scene.Make<Network::SessionController>(services.Config, services.Logger);
    bindings.Session = &session;
    InstallInput(scene, bindings);

    auto& async = world.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    auto& panels = scene.Make<UI::UIInstaller>(
        UI::UIInstaller::Dependencies{world, async, services.Settings, services.Credentials});
    panels.InstallBindings();
    bindings.Panels = &panels;

    bindings.Fsm = &scene.Make<AppFSM::ApplicationFSM>();
    bindings.LocalPlayer = &scene.Make<StandInLocalPlayer>();
    auto& autoMove = scene.Make<AutoMoveRelay>();
    bindings.States = &scene.Make<AppFSM::AppStates>(MakePanelSet(scene, panels, bindings), autoMove, *bindings.LocalPlayer);
    auto& input = scene.Make<MobileInputManager>(*bindings.Fsm, bindings.States->Gameplay, bindings.States->Battle,
                                                 *bindings.Input, world.GetClock(), bindings.Events);
    bindings.Quit = &scene.Make<ApplicationQuit>();
    bindings.NetworkPlayers = &scene.Make<StandInNetworkPlayerFactory>();
    auto& controller = scene.Make<AppController>(session, scene.Make<AppController::AppSettings>(), input,
                                                 *bindings.LocalPlayer, services.Logger, *bindings.NetworkPlayers,
                                                 world.GetClock());
    autoMove.SetTarget(controller);
    bindings.Controller = &controller;
    ConstructController(scene, controller, bindings, panels);

    Lifecycle& objects = scene.Objects();
    objects.OnTick("SessionController", [&session] { session.Tick(); });
    objects.OnDispose("SessionController", [&session] { session.Dispose(); });
    objects.OnTick("MobileInputManager", [&input] { input.Tick(); });
    objects.OnInitialize("AppController", [&controller] { controller.Initialize(); });
    objects.OnTick("AppController", [&controller] { controller.Tick(); });
    return bindings;
}

} // namespace TuvraClient::Base
