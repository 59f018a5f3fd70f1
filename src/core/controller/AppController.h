#pragma once

#include "characters/CharController.h"
#include "core/IAutoMoveControl.h"
#include "core/controller/AppSettings.h"
#include "core/controller/IWorldMap.h"
#include "core/controller/KeepAlive.h"
#include "core/controller/LoginFlow.h"
#include "core/controller/RequestSender.h"
#include "core/controller/SubscriptionList.h"
#include "core/controller/WorldLifecycle.h"
#include "network/MessageRouter.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform::Scene {
class Clock;
}
namespace Environment::Weather {
class IManagerSeasonsYear;
}
namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Services {
class IAppLogger;
class IPopupMessageService;
} // namespace TuvraClient::Services
namespace TuvraClient::UI {
class ICraftProgress;
class IMapPanel;
class IProgressVisualizer;
class IUIOverlay;
} // namespace TuvraClient::UI
namespace TuvraClient::UI::MessageDialog {
class IMessageDialogFactory;
}
namespace TuvraClient::Gameplay {
class IActionSelector;
class ICharacterFactory;
class ILocalPlayerController;
class IMapNavigationProvider;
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
class IScreenRaycaster;
class IScreenSleepControl;
class RemotePlayerRegistry;

// The centre of the client: opens the connection, logs the player in, turns the server's answers and
// relayed messages into changes of the world and of the application state, keeps the connection alive
// and shows the dialogs for quitting and for a lost connection. Main thread only.
//
// A façade: each concern is a collaborator of its own (LoginFlow, WorldLifecycle, RemotePlayerRegistry,
// PlayerActions, KeepAlive, DialogFlow), made by Construct; ControllerRoutes registers the dispatch with
// the message router, which other subscribers of incoming messages share through Router().
class AppController final : public IAutoMoveControl {
public:
    using AppSettings = Base::AppSettings;
    using LoginAction = LoginFlow::LoginAction;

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
        UI::ICraftProgress& CraftProgress;
        Gameplay::IMapNavigationProvider& Navigation;
        // Makes the robber.
        Gameplay::CharController::Factory& Robbers;
        // What a tap on the screen points at.
        IScreenRaycaster& Raycaster;
    };

    static constexpr float ItemTakeDelay = IWorldMap::ItemTakeDelay;
    static constexpr double PingInterval = KeepAlive::PingInterval;
    static constexpr double PingTimeout = KeepAlive::PingTimeout;
    static constexpr const char* ClientName = LoginFlow::ClientName;
    static constexpr const char* ClientVersion = LoginFlow::ClientVersion;

    // Subscribes to the input source and the local player at once; engine time comes from `clock`.
    AppController(Network::SessionController& sessionController, const AppSettings& settings,
                  IInputSource& inputManager, Gameplay::ILocalPlayerController& localPlayer,
                  Services::IAppLogger& logger, Gameplay::INetworkPlayerFactory& networkPlayerFactory,
                  const Platform::Scene::Clock& clock);
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;
    ~AppController() override;

    // Hands in the collaborators and registers the dispatch with the router; once, before Initialize.
    void Construct(const Collaborators& collaborators);
    // The overlay and the map panel; may come after Initialize, but before the "room" answer.
    void SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel);

    // Once, after composition: subscribes to the session, connects, shows the login screen, places the
    // ships and sets the season. Throws std::logic_error when Construct was not called.
    void Initialize();
    // Every frame: a login that waited for the connection, keep-alive, the world around the player, the
    // robber, overlay coordinates, automatic walking and the player actions' waits.
    void Tick();

    // The logged-in player's user id; empty before the login answer.
    const std::string& PlayerUid() const;
    // The other players on the server's list. Throws std::logic_error before Construct.
    const RemotePlayerRegistry& RemotePlayers() const;
    // The router of incoming messages, fed by the session from Initialize on. Subscribers registered
    // after Construct see each message after the controller's own dispatch.
    Network::MessageRouter& Router() { return _router; }

    void OnLogin(const std::string& login, const std::string& password, const std::string& code);
    void SessionControllerOnMessageReceived(const Network::IncomingMessage& message);
    void ShowConnectionLostMessage(const std::string& message);
    void OnEscapePressed();
    void AppQuit();
    void OnAppStateChanged(AppFSM::IAppState* newState);

    // Player actions.
    void ExitAct();
    void StopAutoMove() override;
    // The robber chasing the player, or null. Throws std::logic_error before Construct.
    const Gameplay::CharController* Robber() const;

private:
    struct Concerns;

    Concerns& Parts() const;

    Network::SessionController& _sessionController;
    const AppSettings& _settings;
    IInputSource& _inputManager;
    Gameplay::ILocalPlayerController& _localPlayer;
    Services::IAppLogger& _logger;
    Gameplay::INetworkPlayerFactory& _networkPlayerFactory;
    const Platform::Scene::Clock& _clock;
    RequestSender _sender;
    Network::MessageRouter _router;
    WorldLifecycle::Screens _screens;
    std::unique_ptr<Concerns> _concerns;
    // Dropped first, so no handler runs into a half-destroyed controller.
    SubscriptionList _subscriptions;
};

} // namespace TuvraClient::Base
