#pragma once

#include "core/IAutoMoveControl.h"
#include "core/controller/LoginAnswer.h"
#include "network/APIResponse.h"
#include "network/responses/ItemResponses.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {
class Clock;
}
namespace Environment::Weather {
class IManagerSeasonsYear;
}
namespace TuvraClient::Network {
class APIRequest;
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Services {
class IAppLogger;
class IPopupMessageService;
} // namespace TuvraClient::Services
namespace TuvraClient::UI {
class IMapPanel;
class IProgressVisualizer;
class IUIOverlay;
} // namespace TuvraClient::UI
namespace TuvraClient::UI::MessageDialog {
class IMessageDialog;
class IMessageDialogFactory;
struct MessageButtonConfig;
} // namespace TuvraClient::UI::MessageDialog
namespace TuvraClient::Gameplay {
class IActionSelector;
class ICharacterFactory;
class ILocalPlayerController;
class INetworkPlayer;
class INetworkPlayerFactory;
} // namespace TuvraClient::Gameplay
namespace TuvraClient::Gameplay::Sailing {
class ISailingController;
}
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

class IApplicationQuit;
class IInputSource;
class IScreenSleepControl;
class IWorldMap;

// The centre of the client: opens the connection, logs the player in, turns the server's answers and
// relayed messages into changes of the world and of the application state, keeps the connection alive
// and shows the dialogs for quitting and for a lost connection. Main thread only, except
// SessionControllerOnConnected (see there). Each concern lives in its own source file.
class AppController final : public IAutoMoveControl {
public:
    // Editor-set numbers and points.
    struct AppSettings {
        // Centre of the first map load after entering the world.
        Platform::Scene::Vector3 SpawnPoint{0.0f};
        float ExtentTriggerDistance = 30.0f;
        int ExtentRange = 1;
        Platform::Scene::Vector3 StartRobberyPoint{0.0f};
        Platform::Scene::Vector3 SpawnEnemyPoint{0.0f};
        // Where a newly listed remote player is parked until its first move.
        Platform::Scene::Vector3 WaitingPoint{0.0f};
    };

    using LoginAction = Platform::Event<const std::string&, const std::string&, const std::string&>;

    // The collaborators handed in after construction (they are made after the controller, or need it).
    // All must outlive the controller.
    struct Collaborators {
        AppFSM::ApplicationFSM& AppFsm;
        AppFSM::AppStates& States;
        UI::MessageDialog::IMessageDialogFactory& MessageFactory;
        Services::IPopupMessageService& MessageService;
        // The login panel's LoginInit handler list: (login, password, digit code).
        LoginAction& LoginInit;
        IApplicationQuit& ApplicationQuit;
        IWorldMap& WorldMap;
        Gameplay::ICharacterFactory& CharacterFactory;
        Gameplay::IActionSelector& ActionSelector;
        UI::IProgressVisualizer& ProgressVisualizer;
        Gameplay::Sailing::ISailingController& SailingController;
        Environment::Weather::IManagerSeasonsYear& ManagerSeasonsYear;
        IScreenSleepControl& ScreenSleep;
    };

    static constexpr float ItemTakeDelay = 0.7f;
    static constexpr double PingInterval = 20.0;
    static constexpr double PingTimeout = 30.0;
    static constexpr const char* ClientName = "android";
    static constexpr const char* ClientVersion = "0.1057";

    // Subscribes to the input source and the local player at once; engine time comes from `clock`.
    AppController(Network::SessionController& sessionController, const AppSettings& settings,
                  IInputSource& inputManager, Gameplay::ILocalPlayerController& localPlayer,
                  Services::IAppLogger& logger, Gameplay::INetworkPlayerFactory& networkPlayerFactory,
                  const Platform::Scene::Clock& clock);
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;
    ~AppController() override;

    // Hands in the collaborators; once, before Initialize.
    void Construct(const Collaborators& collaborators);
    // The overlay and the map panel; may come after Initialize, but before the "room" answer.
    void SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel);

    // Once, after composition: subscribes to the session, connects, shows the login screen, places the
    // ships and sets the season. Throws std::logic_error when Construct was not called.
    void Initialize();
    // Every frame: keep-alive, the world around the player, overlay coordinates.
    void Tick();

    // The logged-in player's user id; empty before the login answer.
    const std::string& PlayerUid() const { return _playerUid; }

    // Raised on the connection's thread: arms the login panel, and nothing else.
    void SessionControllerOnConnected();
    void OnLogin(const std::string& login, const std::string& password, const std::string& code);
    void SessionControllerOnMessageReceived(const Network::IncomingMessage& message);
    void ShowConnectionLostMessage(const std::string& message);
    void OnEscapePressed();
    void AppQuit();
    void OnAppStateChanged(AppFSM::IAppState* newState);

    // Player actions.
    void ExitAct();
    void StopAutoMove() override;

private:
    using Message = Network::IncomingMessage;
    using Envelope = Network::APIResponse;
    using Buttons = std::vector<UI::MessageDialog::MessageButtonConfig>;

    using Handler = void (AppController::*)(const Message&, const Envelope&);
    struct Route;
    struct UserMessageRoute;
    static const std::vector<Route>& Routes();
    static const std::vector<UserMessageRoute>& UserMessageRoutes();

    const Collaborators& Parts() const;
    double Now() const;
    void Send(const Network::APIRequest& request);
    template <class EventType, class Handler> void Track(EventType& event, Handler handler) {
        using Subscription = typename EventType::Subscription;
        _subscriptions.push_back(std::make_shared<Subscription>(event.SubscribeScoped(std::move(handler))));
    }

    // Dispatch (AppControllerDispatch.cpp).
    void ShowNotice(const Message& message, const Envelope& envelope);
    void OnGetAnswer(const Message& message, const Envelope& envelope);
    void OnMapAnswer(const Message& message, const Envelope& envelope);
    void OnScanAnswer(const Message& message, const Envelope& envelope);
    void OnSpawnItems(const Message& message, const Envelope& envelope);
    void OnPingAnswer(const Message& message, const Envelope& envelope);
    void OnUserMessage(const Message& message, const Envelope& envelope);
    void OnItemCollected(const Message& message, const Envelope& envelope);
    void OnCraftState(const Message& message, const Envelope& envelope);
    void OnListRequested(const Message& message, const Envelope& envelope);
    void OnMoveMode(const Message& message, const Envelope& envelope);
    void OnChangeMap(const Message& message, const Envelope& envelope);
    void SpawnItems(const Network::Responses::ItemRows& items);
    Gameplay::INetworkPlayer* FindNetworkPlayer(const Envelope& envelope) const;

    // Login (AppControllerLogin.cpp).
    void OnAuthAnswer(const Message& message, const Envelope& envelope);
    void ApplyLogin(const LoginAnswer& answer);
    void ShowLoginFailed(const std::string& err);

    // Entering the world and the player list (AppControllerWorld.cpp).
    void OnRoomAnswer(const Message& message, const Envelope& envelope);
    void OnPlayerList(const Message& message, const Envelope& envelope);
    void AllowStaffFeatures();

    // Keep-alive (AppControllerKeepAlive.cpp).
    void KeepAlive();

    // Dialogs (AppControllerDialogs.cpp).
    void ShowPausingDialog(const std::string& text, Buttons buttons);
    void ReturnToPrevState();

    // Player input and world actions (AppControllerActions.cpp).
    void InputManagerOnActionTap(const Platform::Scene::Vector3& screenPosition);
    void OnPlayerTakeItem(const Platform::Scene::Vector3& target);
    void OnChopTree(const Platform::Scene::Vector3& target, int level, bool done);
    void LocalPlayerOnCraftStateChanged(bool crafting, float craftTm);
    void LocalPlayerOnMaxRunReached();
    void ActionSelectorOnAttackPlayer(const std::string& uid);
    void OnScanCompleted();
    void StartGatheringRestore();
    void RunRobberyTest();
    void UpdateAutoMove();

    Network::SessionController& _sessionController;
    const AppSettings& _settings;
    IInputSource& _inputManager;
    Gameplay::ILocalPlayerController& _localPlayer;
    Services::IAppLogger& _logger;
    Gameplay::INetworkPlayerFactory& _networkPlayerFactory;
    const Platform::Scene::Clock& _clock;
    std::optional<Collaborators> _parts;
    UI::IUIOverlay* _uiOverlay = nullptr;
    UI::IMapPanel* _mapPanel = nullptr;

    std::string _playerUid;
    int _playerRace = 0;
    bool _playerMale = false;
    int _playerAccLvl = 0;
    float _maxRunTime = 0.0f;
    float _walkTime = 0.0f;
    int _spawnMapId = 0;
    Platform::Scene::Vector3 _spawnPosition{0.0f};
    std::optional<std::string> _craftWork;
    float _craftTm = 0.0f;
    float _craftTmr = 0.0f;

    int _lastCollectedItemId = -1;
    std::optional<Network::Responses::ScanResponse> _scanResult;
    double _spawnTime = 0.0;
    bool _autoMove = false;
    std::map<std::string, std::shared_ptr<Gameplay::INetworkPlayer>> _networkPlayers;
    Platform::Scene::Vector3 _lastExtentPoint{0.0f};

    double _pingSendTs = 0.0;
    double _pingResponseTs = 0.0;
    int _countPing = 0;

    // Connection-lost dialogs stay up until the application quits.
    std::vector<std::shared_ptr<UI::MessageDialog::IMessageDialog>> _connectionLostDialogs;
    // Every subscription of the controller; dropping them unsubscribes, so the controller may die first.
    std::vector<std::shared_ptr<void>> _subscriptions;
    // The login handlers are added on the connection's thread.
    std::mutex _loginSubscriptionsLock;
    std::vector<std::shared_ptr<void>> _loginSubscriptions;
};

} // namespace TuvraClient::Base
