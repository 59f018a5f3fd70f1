#include "app/AppInstaller.h"

#include "app/ApplicationQuit.h"
#include "app/AutoMoveRelay.h"
#include "app/WheelZoom.h"
#include "core/config/AppConfig.h"
#include "core/controller/AppController.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/MobileInputManager.h"
#include "network/session/SessionController.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "panels/GamePanels.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace TuvraClient::Base {
namespace {

using namespace StandIns;

// The panels the states switch, each made once by the panel installer, in the order of the state tables.
// The battle field goes before the battle panel: what is made later is drawn on top.
AppFSM::PanelSet MakePanelSet(UI::UIInstaller& panels, ClientBindings& bindings) {
    UI::BindGamePanels(panels);
    const auto named = [&bindings](const char* name, auto& panel) -> decltype(panel) {
        bindings.NamedPanels.emplace_back(name, [&panel] { return panel.IsShown(); });
        return panel;
    };
    auto& battleField = panels.Resolve<Battle::UIBattleVisualizer>();
    // Listed in the table's place, below.
    UI::IPanel& chat = named("ChatPanel", panels.Resolve<UI::ChatPanel>());
    UI::IPanel& map = named("MapPanel", panels.Resolve<UI::MapPanel>());
    UI::IPanel& overlay = named("UIOverlay", panels.Resolve<UI::UIOverlay>());
    UI::IPanel& login = named("LoginPanel", panels.Login());
    UI::IPanel& bag = named("BagPanel", panels.Resolve<UI::BagPanel>());
    UI::IPanel& magic = named("MagicPanel", panels.Resolve<UI::MagicPanel>());
    UI::IPanel& abils = named("AbilsPanel", panels.Resolve<UI::AbilsPanel>());
    UI::IPanel& battlePanel = named("BattlePanel", panels.Resolve<Battle::BattlePanel>());
    named("UIBattleVisualizer", battleField);
    UI::IPanel& container = named("ContainerPanel", panels.Resolve<UI::ContainerPanel>());
    UI::IPanel& quest = named("QuestPanel", panels.Resolve<UI::QuestPanel>());
    UI::IPanel& scan = named("ProgressVisualizerPanel", panels.Resolve<UI::ProgressVisualizerPanel>());
    UI::IPanel& craft = named("CraftProgressPanel", panels.Resolve<UI::CraftProgressPanel>());
    return AppFSM::PanelSet{{chat, map, overlay, login, bag, magic, abils, battlePanel, battleField, container},
                            quest,
                            scan,
                            craft};
}

// The world the controller drives (maps, characters, ships, seasons) through stand-ins until each part
// exists; the controller calls them at the right steps already.
void ConstructController(GameScene& scene, AppController& controller, ClientBindings& bindings,
                         UI::UIInstaller& panels) {
    controller.Construct({*bindings.Fsm, *bindings.States, panels.MessageFactory(), panels.Popup(),
                          panels.Login().LoginInit, *bindings.Quit, scene.Make<StandInWorldMap>(),
                          scene.Make<StandInCharacterFactory>(), scene.Make<StandInActionSelector>(),
                          panels.Resolve<UI::ProgressVisualizerPanel>(), scene.Make<StandInSailingController>(),
                          scene.Make<StandInManagerSeasonsYear>(), scene.Make<StandInScreenSleep>()});
    controller.SetupUI(panels.Resolve<UI::UIOverlay>(), panels.Resolve<UI::MapPanel>());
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

} // namespace

ClientBindings& AppInstaller::InstallBindings(GameScene& scene, const ClientServices& services) {
    ClientBindings& bindings = scene.Make<ClientBindings>();
    Platform::Scene::Scene& world = scene.World();
    auto& session = scene.Make<Network::SessionController>(services.Config, services.Logger);
    bindings.Session = &session;
    InstallInput(scene, bindings, services);

    auto& async = world.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    auto& panels = scene.Make<UI::UIInstaller>(
        UI::UIInstaller::Dependencies{world, async, services.Settings, services.Credentials});
    panels.InstallBindings();
    bindings.Panels = &panels;

    bindings.Fsm = &scene.Make<AppFSM::ApplicationFSM>();
    auto& localPlayer = scene.Make<StandInLocalPlayer>();
    bindings.LocalPlayer = &localPlayer;
    auto& autoMove = scene.Make<AutoMoveRelay>();
    bindings.States = &scene.Make<AppFSM::AppStates>(MakePanelSet(panels, bindings), autoMove, localPlayer);
    auto& input = scene.Make<MobileInputManager>(*bindings.Fsm, bindings.States->Gameplay, bindings.States->Battle,
                                                 *bindings.Input, world.GetClock(), bindings.Events);
    bindings.Quit = &scene.Make<ApplicationQuit>();
    auto& controller = scene.Make<AppController>(session, scene.Make<AppController::AppSettings>(), input,
                                                 localPlayer, services.Logger, scene.Make<StandInNetworkPlayerFactory>(),
                                                 world.GetClock());
    autoMove.SetTarget(controller);
    bindings.Controller = &controller;
    ConstructController(scene, controller, bindings, panels);

    auto& wheel = scene.Make<WheelZoom>(*bindings.Input, bindings.Events, *bindings.Fsm, bindings.States->Gameplay,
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
