/*
 * Wires the client's central controller together and passes input, session and frame events on to
 * the concerns that handle them. The constructor subscribes to the input source and the local
 * player, Construct builds the concerns, and Initialize attaches the router to the session,
 * connects and enters the login state. After that, Tick drives login, pings, world and actions in
 * a fixed order. Several concerns share the sender, the login profile and each other, so they are
 * made as one set and reached through Parts(). The order of calls is constructor, Construct,
 * Initialize, then Tick, with SetupUI at some point after Construct.
 */
#include "core/controller/AppController.h"

#include "characters/IActionSelector.h"
#include "characters/ILocalPlayerController.h"
#include "characters/sailing/ISailingController.h"
#include "core/IScreenSleepControl.h"
#include "core/controller/ControllerRoutes.h"
#include "core/controller/DialogFlow.h"
#include "core/controller/PlayerActions.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/IInputSource.h"
#include "environment/IManagerSeasonsYear.h"
#include "network/requests/MagicRequests.h"
#include "network/session/SessionController.h"
#include "panels/overlay/IProgressVisualizer.h"

#include <stdexcept>

namespace TuvraClient::Base {

using Platform::Scene::Vector3;

// The collaborators, made together by Construct in the order they depend on each other; the routes
// go last, so they are dropped before anything they call.
struct AppController::Concerns {
    // Members are initialised in the order they are declared below, not in the order of this list.
    // Login takes Dialogs, RemotePlayers takes Login's profile, and World takes Actions and
    // RemotePlayers, so moving a declaration up can hand a constructor a reference to a member
    // that does not exist yet.
    Concerns(AppController& owner, const Collaborators& parts)
        : HandedIn(parts), Dialogs(parts.AppFsm, parts.States, parts.MessageFactory, parts.MessageService,
                                   parts.ApplicationQuit, owner._sender),
          Login(parts.LoginInit, owner._sender, Dialogs, parts.AppFsm, parts.States),
          Pings(owner._sender, owner._logger, owner._clock, Dialogs, parts.AppFsm, parts.States),
          RemotePlayers(owner._networkPlayerFactory, owner._settings, Login.Profile(), owner._logger,
                        owner._sender),
          Actions({owner._localPlayer, parts.WorldMap, owner._sender, parts.AppFsm, parts.States,
                   parts.ProgressVisualizer, parts.CraftProgress, Login.Profile(), owner._settings,
                   RemotePlayers, parts.ActionSelector, parts.Navigation, parts.Robbers, parts.Raycaster,
                   Dialogs, owner._clock}),
          World({parts.WorldMap, parts.CharacterFactory, owner._localPlayer, owner._settings, Login.Profile(),
                 owner._sender, Actions, RemotePlayers, owner._screens}),
          Routes(owner._router, {Dialogs, Login, World, RemotePlayers, Actions, Pings}) {}

    // A copy of the struct, but its members are references: the caller's Collaborators may be a
    // temporary, while the objects it names must stay alive.
    Collaborators HandedIn;
    DialogFlow Dialogs;
    LoginFlow Login;
    KeepAlive Pings;
    RemotePlayerRegistry RemotePlayers;
    PlayerActions Actions;
    WorldLifecycle World;
    ControllerRoutes Routes;
};

AppController::AppController(Network::SessionController& sessionController, const AppSettings& settings,
                             IInputSource& inputManager, Gameplay::ILocalPlayerController& localPlayer,
                             Services::IAppLogger& logger,
                             Gameplay::INetworkPlayerFactory& networkPlayerFactory,
                             const Platform::Scene::Clock& clock)
    : _sessionController(sessionController), _settings(settings), _inputManager(inputManager),
      _localPlayer(localPlayer), _logger(logger), _networkPlayerFactory(networkPlayerFactory), _clock(clock),
      _sender(sessionController) {
    // Subscribed before the concerns exist. These handlers look them up through Parts() when they
    // fire, so an event that arrives before Construct throws std::logic_error instead of reaching
    // a null pointer.
    _subscriptions.Track(_inputManager.ActionTap,
                         [this](Vector3 position) { Parts().Actions.InputManagerOnActionTap(position); });
    _subscriptions.Track(_inputManager.EscapePressed, [this] { OnEscapePressed(); });
    _subscriptions.Track(_localPlayer.TakeItem,
                         [this](Vector3 target) { Parts().Actions.OnPlayerTakeItem(target); });
    _subscriptions.Track(_localPlayer.MiningStateUpdated, [this](Vector3 target, int level, bool done) {
        Parts().Actions.OnChopTree(target, level, done);
    });
    _subscriptions.Track(_localPlayer.CraftStateChanged, [this](bool crafting, float craftTm) {
        Parts().Actions.LocalPlayerOnCraftStateChanged(crafting, craftTm);
    });
}

AppController::~AppController() {
    // The handlers capture this and go through _concerns, so they must be gone before it is reset.
    // Relying on member destruction would be too late, because this body runs first.
    _subscriptions.Clear();
    _concerns.reset();
}

void AppController::Construct(const Collaborators& collaborators) {
    // _concerns is assigned only after the whole set is built. If a constructor throws, it keeps
    // its former value, and during a first Construct Parts() still throws, so no concern may call
    // back into the controller from its constructor.
    _concerns = std::make_unique<Concerns>(*this, collaborators);
}

void AppController::SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel) {
    // The controller keeps plain pointers and does not own the two screens. They are set before
    // Parts() is asked for, so a call ahead of Construct still throws, but with the pointers
    // already stored.
    _screens.Overlay = &uiOverlay;
    _screens.MapPanel = &mapPanel;
    Parts().Actions.SetupUI(uiOverlay, mapPanel);
}

// Const, yet it gives out a changeable Concerns, because a const unique_ptr does not make its
// target const. That lets const accessors such as RemotePlayers() and Robber() share the same
// check.
AppController::Concerns& AppController::Parts() const {
    if (!_concerns) {
        throw std::logic_error("AppController: Construct must hand in the collaborators before use");
    }
    return *_concerns;
}

void AppController::Initialize() {
    const Collaborators& parts = Parts().HandedIn;
    // The router and the error handler are in place before Connect, so a message or a failure that
    // comes while connecting already has a receiver. Parts() above has thrown by now if Construct
    // was left out, before anything was attached.
    _router.Attach(_sessionController.MessageReceived);
    _subscriptions.Track(_sessionController.ConnectionError,
                         [this](const std::string& message) { ShowConnectionLostMessage(message); });
    _sessionController.Connect();

    // Subscribed ahead of the change to Login, so the handler is there from the first state on.
    // Login is neither Magic nor Abils, so it causes no request.
    _subscriptions.Track(parts.AppFsm.StateChanged,
                         [this](AppFSM::IAppState* state) { OnAppStateChanged(state); });
    parts.AppFsm.ChangeState(parts.States.Login);

    _subscriptions.Track(parts.ActionSelector.AttackPlayer, [this](const std::string& uid) {
        Parts().Actions.ActionSelectorOnAttackPlayer(uid);
    });
    _subscriptions.Track(parts.ProgressVisualizer.ScanCompleted,
                         [this] { Parts().Actions.OnScanCompleted(); });

    parts.SailingController.SpawnShip(1, Vector3(-490.0f, 0.0f, -395.0f), 90.0f);
    parts.SailingController.SpawnShip(2, Vector3(-493.0f, 0.0f, -447.0f), 90.0f);
    parts.ScreenSleep.KeepScreenOn();
    parts.ManagerSeasonsYear.SetCurrentSeason(Environment::Weather::SeasonType::Summer);
}

void AppController::Tick() {
    Concerns& concerns = Parts();
    const Collaborators& parts = concerns.HandedIn;
    concerns.Login.Tick();
    concerns.Pings.Tick();
    concerns.World.UpdatePlayer();
    // The robbery check needs both the gameplay state and map 0, while the coordinates need just
    // the state. On map 3 in gameplay the coordinates are shown and the check is skipped; on the
    // login screen neither runs, but Actions.Tick() below still does.
    if (parts.AppFsm.IsCurrent(parts.States.Gameplay)) {
        if (_localPlayer.Map() == 0) {
            concerns.Actions.CheckRobberyState();
        }
        concerns.World.ShowCoordinates();
    }
    concerns.Actions.Tick();
}

const std::string& AppController::PlayerUid() const {
    // The result is a reference, so the empty case needs a string that outlives the call. Unlike
    // the accessors that use Parts(), this one can be called before Construct.
    static const std::string none;
    return _concerns ? _concerns->Login.Profile().Uid : none;
}

const RemotePlayerRegistry& AppController::RemotePlayers() const {
    return Parts().RemotePlayers;
}

void AppController::OnLogin(const std::string& login, const std::string& password, const std::string& code) {
    Parts().Login.OnLogin(login, password, code);
}

// Puts a message through the same router that Initialize attaches to the session, so it meets the
// same subscribers.
void AppController::SessionControllerOnMessageReceived(const Network::IncomingMessage& message) {
    _router.Deliver(message);
}

void AppController::ShowConnectionLostMessage(const std::string& message) {
    Parts().Dialogs.ShowConnectionLostMessage(message);
}

void AppController::OnEscapePressed() {
    Parts().Dialogs.OnEscapePressed();
}

void AppController::AppQuit() {
    Parts().Dialogs.AppQuit();
}

// The magic and abilities panels fill themselves from the answer.
void AppController::OnAppStateChanged(AppFSM::IAppState* newState) {
    const auto& states = Parts().HandedIn.States;
    // States are told apart by address, so the pointer must be to the very object in AppStates. A
    // null state matches neither and sends nothing.
    if (newState == &states.Magic || newState == &states.Abils) {
        _sender.Send(Network::Requests::MagicRequest{});
    }
}

void AppController::ExitAct() {
    Parts().Actions.ExitAct();
}

void AppController::StopAutoMove() {
    Parts().Actions.StopAutoMove();
}

const Gameplay::CharController* AppController::Robber() const {
    return Parts().Actions.Robbery().Robber();
}

} // namespace TuvraClient::Base
