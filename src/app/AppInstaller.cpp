/*
 * Composes the client's game scene: InstallBindings makes the long-lived objects through the
 * scene, stores pointers to them in ClientBindings and wires them to each other. The helpers read
 * what earlier steps stored there and dereference it without a check, so the order of the calls is
 * part of the design; moving a step up can mean following a pointer that is not set yet. Callbacks
 * handed to panels and to the scene's lifecycle run after composition, so they capture scene-made
 * objects, or copies, rather than locals of a helper.
 */
#include "app/AppInstaller.h"

#include "app/ApplicationQuit.h"
#include "app/AutoMoveRelay.h"
#include "app/BagInstaller.h"
#include "app/BattleFieldInstaller.h"
#include "app/BattleInstaller.h"
#include "app/GamePanels.h"
#include "app/GameplaySettingsInstaller.h"
#include "app/LoginHandover.h"
#include "app/PicturesInstaller.h"
#include "app/ScreenRaycaster.h"
#include "app/WheelZoom.h"
#include "app/WorldInstaller.h"
#include "app/WorldPanelsInstaller.h"
#include "app/WorldTemplates.h"
#include "app/WorldView.h"
#include "battle/BattleController.h"
#include "characters/CharacterFactory.h"
#include "characters/LocalPlayerController.h"
#include "characters/MapNavigationProvider.h"
#include "characters/NetworkPlayerController.h"
#include "characters/SpawnerSettings.h"
#include "characters/TargetPointer.h"
#include "characters/cameras/MinimapCamera.h"
#include "characters/cameras/MinimapDisplay.h"
#include "characters/cameras/OrbitCamera.h"
#include "characters/effects/VisualEffectFactory.h"
#include "characters/sailing/SailingController.h"
#include "characters/selector/ActionSelector.h"
#include "core/ScreenSleepControl.h"
#include "core/config/AppConfig.h"
#include "core/controller/AppController.h"
#include "core/controller/WorldMap.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/MobileInputManager.h"
#include "environment/WeatherInstaller.h"
#include "map/mountains/MountainsProvider.h"
#include "network/session/SessionController.h"
#include "panels/UIInstaller.h"
#include "panels/chat/ChatPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/common/Log.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "resources/PictureAddress.h"
#include "resources/RemotePicture.h"

namespace TuvraClient::Base {
namespace {

// What the world is composed from besides the bindings.
struct WorldParts {
    // References only, so the struct is cheap to build in a call's argument list. Code that runs
    // later must capture the objects referred to, not this struct, which is a temporary in
    // InstallBindings.
    WorldTemplates& Templates;
    const Platform::Storage::ResourceLocator& Resources;
    Services::IAppLogger& Logger;
    Platform::Scene::AsyncProvider& Async;
    const AppSettings& Settings;
    Environment::Weather::WeatherInstaller& Weather;
    Environment::Map::MountainsProvider& Mountains;
    const Gameplay::GameplaySettingsInstaller& GameplaySettings;
    // The one pointer among references; it is passed straight on to ScreenSleepControl.
    Platform::IScreenSaver* ScreenSaver;
};

constexpr const char* CharacterSettingsResource = "characters";
constexpr const char* TargetPointerTemplate = "Prefabs/TargetPointer";

// The session sees only where and how to connect, not the whole configuration.
Network::SessionOptions SessionOptionsOf(const AppConfig& config) {
    return {.Host = config.Host, .Key = config.Key, .CaFile = config.CaFile};
}

// The characters: the factory reading the packaged character settings, the player's own controller
// with its walk-target pointer, and the factory of the other players' controllers.
struct CharacterParts {
    // These refer to objects made through the scene, so they stay usable after InstallCharacters
    // returns and its locals are gone.
    Gameplay::CharacterFactory& Factory;
    Gameplay::LocalPlayerController& LocalPlayer;
    Gameplay::NetworkPlayerController::Factory& NetworkPlayers;
};

// Falls back to default settings in both failure cases. A missing resource is silent, while
// malformed JSON is logged; other exceptions reach the caller.
Gameplay::SpawnerSettings LoadSpawnerSettings(const Platform::Storage::ResourceLocator& resources) {
    const std::optional<std::string> text = resources.LoadText(CharacterSettingsResource);
    if (!text) {
        return {};
    }
    try {
        return Platform::Json::FromJson<Gameplay::SpawnerSettings>(*text);
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Error(std::string("character settings: ") + error.what());
        return {};
    }
}

CharacterParts InstallCharacters(GameScene& scene, WorldTemplates& templates,
                                 Network::SessionController& session,
                                 const Platform::Storage::ResourceLocator& resources) {
    auto& factory =
        scene.Make<Gameplay::CharacterFactory>(templates.Library(), LoadSpawnerSettings(resources));
    Platform::Scene::GameObject* pointerObject = templates.Library().TryInstantiate(TargetPointerTemplate);
    // Null when the template could not be instantiated and also when the instance has no
    // TargetPointer component. The controller is built either way and is handed the null, so it
    // must cope without a pointer.
    auto* pointer =
        pointerObject == nullptr ? nullptr : pointerObject->GetComponent<Gameplay::TargetPointer>();
    if (pointer != nullptr) {
        // Hidden before the controller gets it, so no target marker shows ahead of the first walk,
        // whatever state the template was saved in.
        pointer->Hide();
    }
    auto& localPlayer = scene.Make<Gameplay::LocalPlayerController>(session, pointer);
    auto& networkPlayers = scene.Make<Gameplay::NetworkPlayerController::Factory>(session, factory);
    return {factory, localPlayer, networkPlayers};
}

// The selector over other players closes on every state change and on a press outside it.
Gameplay::ActionSelector& InstallActionSelector(GameScene& scene, ClientBindings& bindings,
                                                UI::UIInstaller& panels) {
    auto& selector = panels.Resolve<Gameplay::ActionSelector>();
    // Needs bindings.Fsm and bindings.Input, which InstallInput and InstallBindings set long
    // before the controller is constructed.
    selector.Construct(*bindings.Fsm, *bindings.Input, scene.World().GetClock());
    return selector;
}

// The world map, the seasons, the characters, the ships and the action selector the controller drives
// are the real ones.
void ConstructController(GameScene& scene, AppController& controller, ClientBindings& bindings,
                         UI::UIInstaller& panels, const WorldParts& world, CharacterParts& characters) {
    // Made ahead of the world because the same sailing controller goes both into WorldInstaller
    // and into the AppController below.
    auto& sailing = scene.Make<Gameplay::Sailing::SailingController>(
        Gameplay::Sailing::SailingController::Settings::Packaged(), world.Templates.Library(),
        *bindings.Session);
    auto& seasons = world.Weather.Manager();
    auto& overlay = panels.Resolve<UI::UIOverlay>();
    auto& mapPanel = panels.Resolve<UI::MapPanel>();
    // Stored before controller.Construct, whose argument list dereferences bindings.World.
    bindings.World =
        &WorldInstaller::Install({scene, world.Templates, world.Resources, world.Logger, world.Async,
                                  *bindings.Session, world.Settings, *bindings.LocalPlayer, sailing, seasons,
                                  world.Mountains, world.GameplaySettings, overlay, mapPanel});
    // Elements of a braced list are evaluated left to right, so the nested Make calls and
    // InstallActionSelector run in the order written. bindings.Camera is dereferenced in the last
    // one, which is why InstallCamera has to come before this function.
    controller.Construct(
        {*bindings.Fsm, *bindings.States, panels.MessageFactory(), panels.Popup(), panels.Login().LoginInit,
         *bindings.Quit, *bindings.World, scene.Make<Gameplay::SceneCharacterFactory>(characters.Factory),
         InstallActionSelector(scene, bindings, panels), panels.Resolve<UI::ProgressVisualizerPanel>(),
         sailing, world.Weather.ApplicationSeason(), scene.Make<ScreenSleepControl>(world.ScreenSaver),
         panels.Resolve<UI::CraftProgressPanel>(), scene.Make<Gameplay::MapNavigationProvider>(scene.World()),
         characters.Factory, scene.Make<ScreenRaycaster>(*bindings.Camera, scene.World())});
    controller.SetupUI(overlay, mapPanel);
}

// Input first: the feed puts this frame's input into the state, then the event system hands it to the
// widgets; both run in the Input phase, before any tick.
void InstallInput(GameScene& scene, ClientBindings& bindings, const ClientServices& services) {
    // The state comes before the feed, which writes into it, and both exist before the optional
    // front end is given the feed.
    bindings.Input = &scene.Make<Platform::Input::InputState>();
    bindings.Feed = &scene.Make<Platform::Input::InputFeed>(*bindings.Input);
    if (services.AttachFrontEnd) {
        services.AttachFrontEnd(scene.World(), *bindings.Feed);
    }
    // The feed is attached ahead of the event system to keep the order described above; swapped,
    // widgets could be handed the previous frame's input.
    bindings.Feed->AttachTo(scene.World());
    bindings.Events = &scene.MakeWorldBound<Platform::UI::EventSystem>(scene.World(), *bindings.Input);
    bindings.Events->AttachToFrames();
    // Last, because the callback is given the event system as well as the input state. Like
    // AttachFrontEnd it may be left unset, and the step is then skipped.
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
                                                      const Platform::Storage::ResourceLocator& resources,
                                                      const Gameplay::GameplaySettingsInstaller& settings) {
    // The loader lambda keeps a reference to the resource locator inside a provider that lives as
    // long as the scene. The locator must therefore not be a local of the caller; InstallBindings
    // takes it from the services or makes it through the scene.
    auto& mountains = scene.Make<Environment::Map::MountainsProvider>(
        settings.MountainsProviderSettings, templates.Library(),
        [&resources](std::string_view name) { return resources.LoadText(name); });
    mountains.Initialize();
    return mountains;
}

// The overlay's controls reach the states, the server and the camera; the scan panel leaves the
// progress state by itself.
// The settings pop-up's fullscreen toggle switches the window; the pop-up shows the window's state each
// time it opens, since F11 switches it too. The overlay outlives neither the scene nor the window.
void ConnectFullscreen(UI::UIOverlay& overlay, const ClientServices& services) {
    // The toggle needs both directions, setting the window and reading its state. With either
    // callback missing nothing is wired.
    if (!services.SetFullscreen || !services.IsFullscreen) {
        return;
    }
    // Shown before the toggle is subscribed, so setting the initial state cannot come back through
    // the subscription below and switch the window.
    overlay.ShowFullscreen(services.IsFullscreen());
    // The callback is copied into the subscription, which therefore does not depend on `services`
    // outliving the composition.
    overlay.FullscreenToggled.Subscribe([set = services.SetFullscreen](bool fullscreen) { set(fullscreen); });
    // The state is read at each click rather than remembered, and the callback is again held by
    // copy.
    overlay.SettingsButton->OnClick.Subscribe(
        [&overlay, is = services.IsFullscreen] { overlay.ShowFullscreen(is()); });
}

// Runs after InstallCamera and after the states, session and input are stored, since each of them
// is dereferenced or passed on here.
void ConstructOverlay(ClientBindings& bindings, UI::UIInstaller& panels,
                      Platform::Scene::AsyncProvider& async, const ClientServices& services) {
    const AppConfig& config = services.Config;
    auto& overlay = panels.Resolve<UI::UIOverlay>();
    // A reference to the camera itself, so the distance callback below goes on working after this
    // function returns and does not look the camera up through the bindings again.
    Gameplay::OrbitCamera& camera = *bindings.Camera;
    overlay.Construct({.AppFsm = *bindings.Fsm,
                       .States = *bindings.States,
                       .Session = *bindings.Session,
                       .Async = async,
                       .Chat = &panels.Resolve<UI::ChatPanel>(),
                       .SetCameraDistance = [&camera](float distance) { camera.Distance = distance; },
                       .Config = {.DisableBag = config.DisableBag,
                                  .DisableMagic = config.DisableMagic,
                                  .DisableScan = config.DisableScan,
                                  .DisableHealBtn = config.DisableHealBtn},
                       .AppVersion = LoginFlow::ClientVersion,
                       .Input = bindings.Input,
                       .Events = bindings.Events,
                       .Settings = &services.Settings});
    // Resolved from the same installer as the overlay, but constructed separately with the state
    // machine, the gameplay state and the input.
    panels.Resolve<UI::ProgressVisualizerPanel>().Construct(*bindings.Fsm, bindings.States->Gameplay,
                                                            *bindings.Input);
    ConnectFullscreen(overlay, services);
}

// The chat reaches the server, the player's own uid and the downloaded smiles and platform marks.
void ConstructChat(ClientBindings& bindings, UI::UIInstaller& panels, Platform::Scene::AsyncProvider& async) {
    AppController& controller = *bindings.Controller;
    // PlayerUid is a callback, so the chat asks the controller when it needs the uid instead of
    // keeping the value from composition time. The Resources and Gifs come from bindings.Pictures,
    // so PicturesInstaller has to run before this.
    panels.Resolve<UI::ChatPanel>().Construct({.Session = *bindings.Session,
                                               .AppFsm = *bindings.Fsm,
                                               .GameplayState = bindings.States->Gameplay,
                                               .Async = async,
                                               .PlayerUid = [&controller] { return controller.PlayerUid(); },
                                               .Input = bindings.Input,
                                               .Resources = bindings.Pictures.Resources,
                                               .Gifs = bindings.Pictures.Gifs});
}

// The main camera orbits the local player; the overlay's zoom slider (which the wheel moves too) sets
// its distance, and taps are measured on the overlay's canvas, whose window size is the screen's. It
// comes forward rather than look through a wall.
void InstallCamera(Platform::Scene::Scene& world, ClientBindings& bindings, UI::UIOverlay& overlay) {
    const auto* canvas = overlay.gameObject().GetComponentInParent<Platform::UI::Canvas>();
    // A callback rather than a size: the canvas is looked up once, but its window size is read on
    // every call, so a resized window is picked up. Without a canvas above the overlay the
    // reference size is used.
    auto screenSize = [canvas] {
        return canvas != nullptr ? canvas->WindowSize() : Platform::UI::Canvas::ReferenceSize;
    };
    Platform::UI::Slider& zoom = *overlay.ZoomSlider;
    // zoom.Value() is read here, at installation, so the camera is given the value the slider
    // holds now; later changes go through the overlay's SetCameraDistance callback.
    auto& camera = WorldView::Install(world,
                                      {.Player = *bindings.LocalPlayer,
                                       .ApplicationFsm = *bindings.Fsm,
                                       .GameplayState = bindings.States->Gameplay,
                                       .Input = *bindings.Input,
                                       .Events = bindings.Events,
                                       .ScreenSize = screenSize,
                                       .AvoidWalls = true},
                                      zoom.Value());
    // ConstructOverlay, ConstructController and the name labels all read this pointer, so they
    // come after this function.
    bindings.Camera = &camera;
}

// The screen taps and drags are measured on: the overlay's canvas, whose window size is the screen's.
std::function<Platform::Scene::Vector2()> ScreenSizeOf(UI::UIOverlay& overlay) {
    // Found once and captured as a plain pointer, so the returned function must not be called
    // after the overlay's canvas is gone. A null canvas is allowed and gives the reference size.
    const auto* canvas = overlay.gameObject().GetComponentInParent<Platform::UI::Canvas>();
    return
        [canvas] { return canvas != nullptr ? canvas->WindowSize() : Platform::UI::Canvas::ReferenceSize; };
}

// What the field in the world is handed once the battle controller exists (when the launcher chose it).
std::function<void(Battle::BattleController&)> WorldFieldHook(GameScene& scene, ClientBindings& bindings,
                                                              UI::UIInstaller& panels, IInputSource& taps,
                                                              const WorldParts& world,
                                                              CharacterParts& characters) {
    // Made now and not inside the hook, so the factory is created once however often the hook
    // runs.
    auto& effects = scene.Make<Gameplay::VisualEffectFactory>(world.Templates.Library(),
                                                              world.GameplaySettings.VfxFactoryConfig);
    // The init-captures bind to the templates and the character factory themselves. Capturing the
    // `world` or `characters` parameters would leave references to the caller's structs, and
    // `world` is a temporary that is gone once BattleInstaller::Install has returned.
    return [&bindings, &panels, &taps, &world = world.Templates, &characters = characters.Factory,
            &effects](Battle::BattleController& battle) {
        // The bindings are read when the hook runs, not when it is made, so it sees the
        // controller, input and events stored by then.
        BattleFieldInstaller::ConstructWorldField(
            panels, {.BattleController = battle,
                     .Input = taps,
                     .CharacterFactory = characters,
                     .Effects = effects,
                     .Templates = world.Library(),
                     .Controller = *bindings.Controller,
                     .Pointer = *bindings.Input,
                     .Events = bindings.Events,
                     .ScreenSize = ScreenSizeOf(panels.Resolve<UI::UIOverlay>())});
    };
}

// The magic and abilities panels talk to the server themselves; a teleport reloads the game scene, which
// logs in again with the login handed over to it.
void ConstructSpellPanels(GameScene& scene, ClientBindings& bindings, UI::UIInstaller& panels,
                          const ClientServices& services) {
    // Row icons are pictures of the game's web site, shown once they have arrived.
    auto pictures = [remote = Services::RemotePicture(bindings.Pictures.Resources, bindings.Pictures.Gifs),
                     site = Services::PictureAddress(services.Config.SiteAddress)](
                        const std::string& picture, Platform::UI::Image& icon) {
        // A row naming "fire.png" asks for "pics/fire.png" resolved against the site address. The
        // lambda owns its RemotePicture and PictureAddress by value, so each panel can keep its
        // own copy.
        remote.SetImage(site.Resolve("pics/" + picture), icon);
    };
    auto& magic = panels.Resolve<UI::MagicPanel>();
    magic.Construct(*bindings.Fsm, *bindings.Session);
    magic.SetPictures(pictures);
    auto& abils = panels.Resolve<UI::AbilsPanel>();
    abils.Construct(*bindings.Fsm, *bindings.Session);
    abils.SetPictures(pictures);
    LoginHandover* handover = services.Handover;
    // Stays null when the launcher supplies no handover. A teleport then still reloads the scene,
    // but no login is passed across.
    SceneRelogin* relogin =
        handover != nullptr ? &scene.Make<SceneRelogin>(panels.Login().LoginInit, *handover) : nullptr;
    // Runs at teleport time. It captures `relogin` by value, as a pointer to a scene-made object,
    // and `bindings` by reference, which is scene-made too.
    abils.SetTeleport(panels.MessageFactory(), [&bindings, relogin] {
        if (relogin != nullptr) {
            // Called before the reload is requested, so the login is already on its way when the
            // request is noticed.
            relogin->HandOver();
        }
        // Only raises a flag. The callback runs inside a panel of the scene that is to be
        // replaced, so the reload is left to whoever reads the flag.
        bindings.SceneReloadRequested = true;
    });
    if (relogin != nullptr) {
        // Registered only when there is an object to tick, so the lambda needs no null check of
        // its own.
        scene.Objects().OnTick("SceneRelogin", [relogin] { relogin->Tick(); });
    }
}

// The minimap's camera hangs over the player and draws the overlay's minimap; the compass gets its rose.
void InstallMinimap(Platform::Scene::Scene& world, ClientBindings& bindings, UI::UIOverlay& overlay) {
    // Follows bindings.LocalPlayer, which therefore has to be set; the two display calls need
    // nothing but the overlay's widgets.
    Gameplay::MinimapCamera::Install(world, *bindings.LocalPlayer);
    Gameplay::MinimapDisplay::ShowMinimap(*overlay.Minimap);
    Gameplay::MinimapDisplay::DressCompass(*overlay.Compass);
}

} // namespace

// Builds the scene in dependency order and returns bindings that live in the scene, not in this
// function. References taken with auto& below refer to scene-made objects, which is why the
// lambdas at the end may capture them by reference.
ClientBindings& AppInstaller::InstallBindings(GameScene& scene, const ClientServices& services) {
    ClientBindings& bindings = scene.Make<ClientBindings>();
    Platform::Scene::Scene& world = scene.World();
    auto& session =
        scene.Make<Network::SessionController>(SessionOptionsOf(services.Config), services.Logger);
    bindings.Session = &session;
    // Comes this early because the templates, the states' input manager and most panels take the
    // input state or the event system.
    InstallInput(scene, bindings, services);

    auto& async = world.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    auto& panels = scene.Make<UI::UIInstaller>(
        UI::UIInstaller::Dependencies{world, async, services.Settings, services.Credentials});
    // The panels have to be bound before the first Resolve call further down.
    panels.InstallBindings();
    bindings.Panels = &panels;

    // Uses the caller's locator when there is one and otherwise makes one through the scene. Later
    // steps keep references to it, so a locator passed in must outlive the scene.
    const Platform::Storage::ResourceLocator& resources =
        services.Resources != nullptr ? *services.Resources
                                      : scene.Make<Platform::Storage::ResourceLocator>();
    auto& templates = InstallWorldTemplates(scene, resources, *bindings.Input);
    const auto& gameplaySettings = scene.Make<Gameplay::GameplaySettingsInstaller>(
        Gameplay::GameplaySettingsInstaller::Packaged(resources));
    auto& mountains = InstallMountains(scene, templates, resources, gameplaySettings);
    auto& weather = scene.Make<Environment::Weather::WeatherInstaller>(services.Settings);

    bindings.Fsm = &scene.Make<AppFSM::ApplicationFSM>();
    CharacterParts characters = InstallCharacters(scene, templates, session, resources);
    auto& localPlayer = characters.LocalPlayer;
    bindings.LocalPlayer = &localPlayer;
    // Breaks a cycle: the states need something to drive auto-move, the input manager needs the
    // states, and the controller that does the moving needs the input manager. The relay stands in
    // for the controller until SetTarget below.
    auto& autoMove = scene.Make<AutoMoveRelay>();
    // The choice of battle field is bound before the panel table is made from the same installer,
    // and the table before the states that take it.
    BindGamePanels(panels, BattleFieldInstaller::Choice(services.BattleType, templates.Library()));
    bindings.PanelTable = &scene.Make<AppFSM::PanelTable>(MakePanelTable(panels));
    bindings.States = &scene.Make<AppFSM::AppStates>(*bindings.PanelTable, autoMove, localPlayer);
    auto& input =
        scene.Make<MobileInputManager>(*bindings.Fsm, bindings.States->Gameplay, bindings.States->Battle,
                                       *bindings.Input, world.GetClock(), bindings.Events);
    bindings.Quit = &scene.Make<ApplicationQuit>();
    auto& settings = scene.Make<AppController::AppSettings>();
    auto& controller = scene.Make<AppController>(session, settings, input, localPlayer, services.Logger,
                                                 characters.NetworkPlayers, world.GetClock());
    // Closes the cycle opened by the relay. Until this call the states hold a relay without a
    // target, so nothing should start auto-move before it.
    autoMove.SetTarget(controller);
    bindings.Controller = &controller;
    // Placed between the states, which the camera's setup reads, and the overlay and controller,
    // which need the camera.
    InstallCamera(world, bindings, panels.Resolve<UI::UIOverlay>());
    // Name labels turn to face the orbit camera.
    characters.Factory.SetCamera(bindings.Camera);
    ConstructOverlay(bindings, panels, async, services);
    ConstructController(scene, controller, bindings, panels,
                        {templates, resources, services.Logger, async, settings, weather, mountains,
                         gameplaySettings, services.ScreenSaver},
                        characters);
    InstallMinimap(world, bindings, panels.Resolve<UI::UIOverlay>());
    // Fills bindings.Pictures for the chat just below and for the spell panels at the end, so it
    // cannot move after either.
    bindings.Pictures = PicturesInstaller::Install(
        {scene, async, services.Logger, services.Config, panels.Resolve<UI::UIOverlay>()});
    ConstructChat(bindings, panels, async);
    WorldPanelsInstaller::Install({scene, bindings, resources, services.Config, world.GetClock()});
    // WorldFieldHook runs here, as an argument, but the function it returns is called only once a
    // battle controller exists. The braced parts list dies with this statement, so the hook keeps
    // references to its members instead.
    BattleInstaller::Install({scene, bindings, panels, async, services.Logger, services.Config,
                              templates.Library().Palette(),
                              WorldFieldHook(scene, bindings, panels, input,
                                             {templates, resources, services.Logger, async, settings, weather,
                                              mountains, gameplaySettings, services.ScreenSaver},
                                             characters)});
    BagInstaller::Install(bindings, panels, async, services.Logger, gameplaySettings);

    auto& wheel =
        scene.Make<WheelZoom>(*bindings.Input, bindings.Events, *bindings.Fsm, bindings.States->Gameplay,
                              *panels.Resolve<UI::UIOverlay>().ZoomSlider);
    // Hooked straight into the Update phase of the frame, unlike the session, input manager and
    // controller, which tick through the scene's lifecycle.
    world.AddFrameHook(Platform::Scene::FramePhase::Update, [&wheel] { wheel.Tick(); });

    Lifecycle& objects = scene.Objects();
    objects.OnTick("SessionController", [&session] { session.Tick(); });
    objects.OnDispose("SessionController", [&session] { session.Dispose(); });
    objects.OnTick("MobileInputManager", [&input] { input.Tick(); });
    // Registered rather than called, so the controller is initialised only after composition, when
    // the panels below have been constructed as well.
    objects.OnInitialize("AppController", [&controller] { controller.Initialize(); });
    objects.OnTick("AppController", [&controller] { controller.Tick(); });
    // Last on purpose of its inputs: it needs the pictures, and it may register a tick for the
    // relogin, which then follows the controller's in the list.
    ConstructSpellPanels(scene, bindings, panels, services);
    return bindings;
}

} // namespace TuvraClient::Base
