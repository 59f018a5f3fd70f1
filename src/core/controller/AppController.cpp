#include "core/controller/AppController.h"

#include "characters/IActionSelector.h"
#include "characters/ILocalPlayerController.h"
#include "characters/sailing/ISailingController.h"
#include "core/IScreenSleepControl.h"
#include "core/controller/IWorldMap.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/input/IInputSource.h"
#include "environment/IManagerSeasonsYear.h"
#include "network/APIRequest.h"
#include "network/IncomingMessage.h"
#include "network/requests/MagicRequests.h"
#include "network/session/SessionController.h"
#include "panels/overlay/IProgressVisualizer.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/scene/Clock.h"

#include <stdexcept>

namespace TuvraClient::Base {

using Platform::Scene::Vector3;

AppController::AppController(Network::SessionController& sessionController, const AppSettings& settings,
                             IInputSource& inputManager, Gameplay::ILocalPlayerController& localPlayer,
                             Services::IAppLogger& logger,
                             Gameplay::INetworkPlayerFactory& networkPlayerFactory,
                             const Platform::Scene::Clock& clock)
    : _sessionController(sessionController), _settings(settings), _inputManager(inputManager),
      _localPlayer(localPlayer), _logger(logger), _networkPlayerFactory(networkPlayerFactory), _clock(clock) {
    Track(_inputManager.ActionTap, [this](Vector3 position) { InputManagerOnActionTap(position); });
    Track(_inputManager.EscapePressed, [this] { OnEscapePressed(); });
    Track(_localPlayer.TakeItem, [this](Vector3 target) { OnPlayerTakeItem(target); });
    Track(_localPlayer.MiningStateUpdated,
          [this](Vector3 target, int level, bool done) { OnChopTree(target, level, done); });
    Track(_localPlayer.CraftStateChanged,
          [this](bool crafting, float craftTm) { LocalPlayerOnCraftStateChanged(crafting, craftTm); });
}

// The subscriptions go first, so no handler runs into a half-destroyed controller.
AppController::~AppController() {
    _subscriptions.clear();
    std::lock_guard guard(_loginSubscriptionsLock);
    _loginSubscriptions.clear();
}

void AppController::Construct(const Collaborators& collaborators) {
    _parts.emplace(collaborators);
}

void AppController::SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel) {
    _uiOverlay = &uiOverlay;
    _mapPanel = &mapPanel;
}

const AppController::Collaborators& AppController::Parts() const {
    if (!_parts) {
        throw std::logic_error("AppController: Construct must hand in the collaborators before use");
    }
    return *_parts;
}

double AppController::Now() const {
    return _clock.Time();
}

void AppController::Send(const Network::APIRequest& request) {
    _sessionController.SendMsg(request.ToString());
}

void AppController::Initialize() {
    const auto& parts = Parts();
    Track(_sessionController.Connected, [this] { SessionControllerOnConnected(); });
    Track(_sessionController.MessageReceived,
          [this](const Network::IncomingMessage& message) { SessionControllerOnMessageReceived(message); });
    Track(_sessionController.ConnectionError,
          [this](const std::string& message) { ShowConnectionLostMessage(message); });
    _sessionController.Connect();

    Track(parts.AppFsm.StateChanged, [this](AppFSM::IAppState* state) { OnAppStateChanged(state); });
    parts.AppFsm.ChangeState(parts.States.Login);

    Track(parts.ActionSelector.AttackPlayer,
          [this](const std::string& uid) { ActionSelectorOnAttackPlayer(uid); });
    Track(parts.ProgressVisualizer.ScanCompleted, [this] { OnScanCompleted(); });

    parts.SailingController.SpawnShip(1, Vector3(-490.0f, 0.0f, -395.0f), 90.0f);
    parts.SailingController.SpawnShip(2, Vector3(-493.0f, 0.0f, -447.0f), 90.0f);
    parts.ScreenSleep.KeepScreenOn();
    parts.ManagerSeasonsYear.SetCurrentSeason(Environment::Weather::SeasonType::Summer);
}

void AppController::Tick() {
    const auto& parts = Parts();
    if (!parts.AppFsm.IsCurrent(parts.States.ConnectionError)) {
        KeepAlive();
    }
    parts.WorldMap.UpdatePlayer();
    if (parts.AppFsm.IsCurrent(parts.States.Gameplay)) {
        if (_localPlayer.Map() == 0) {
            RunRobberyTest();
        }
        if (_uiOverlay != nullptr) {
            const Vector3 position = _localPlayer.Position();
            _uiOverlay->UpdateCoordinates(position, parts.WorldMap.WorldToChunkPos(position));
        }
    }
    UpdateAutoMove();
}

// The magic and abilities panels fill themselves from the answer.
void AppController::OnAppStateChanged(AppFSM::IAppState* newState) {
    const auto& states = Parts().States;
    if (newState == &states.Magic || newState == &states.Abils) {
        Send(Network::Requests::MagicRequest{});
    }
}

} // namespace TuvraClient::Base
