#pragma once

#include "characters/CharController.h"
#include "core/controller/RobberChase.h"
#include "core/controller/SubscriptionList.h"
#include "core/controller/TapHandler.h"
#include "network/responses/ItemResponses.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>

namespace Platform::Scene {
class Clock;
}
namespace TuvraClient::Network {
class IncomingMessage;
struct APIResponse;
} // namespace TuvraClient::Network
namespace TuvraClient::UI {
class ICraftProgress;
class IMapPanel;
class IProgressVisualizer;
class IUIOverlay;
} // namespace TuvraClient::UI
namespace TuvraClient::Gameplay {
class IActionSelector;
class ILocalPlayerController;
class IMapNavigationProvider;
} // namespace TuvraClient::Gameplay
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

struct AppSettings;
class DialogFlow;
class IScreenRaycaster;
class IWorldMap;
struct PlayerProfile;
class RemotePlayerRegistry;
class RequestSender;

// The player's input and world actions: taps on the world (TapHandler), the castle dialog, taking items,
// gathering and its panel, scanning, automatic walking along roads, the running limit, the gathering a
// login answer reports as unfinished, the robber (RobberChase) and attacks. Main thread only; its waits
// (restoring gathering, the walk/run switch kept off) are checked every Tick.
class PlayerActions {
public:
    struct Dependencies {
        Gameplay::ILocalPlayerController& LocalPlayer;
        IWorldMap& WorldMap;
        RequestSender& Sender;
        AppFSM::ApplicationFSM& AppFsm;
        AppFSM::AppStates& States;
        UI::IProgressVisualizer& ProgressVisualizer;
        UI::ICraftProgress& CraftProgress;
        const PlayerProfile& Profile;
        const AppSettings& Settings;
        const RemotePlayerRegistry& RemotePlayers;
        Gameplay::IActionSelector& ActionSelector;
        Gameplay::IMapNavigationProvider& Navigation;
        // Makes the robber.
        Gameplay::CharController::Factory& Characters;
        IScreenRaycaster& Raycaster;
        DialogFlow& Dialogs;
        const Platform::Scene::Clock& Clock;
    };

    // Taps are ignored for this long after entering the world.
    static constexpr double TapGuardSeconds = 1.0;
    // The gathering a login answer reports is resumed this long after the "room" answer.
    static constexpr double RestoreDelay = 2.0;
    static constexpr const char* CastleTitle = "Замок";
    // The login answer's gathering kinds.
    static constexpr const char* ChoppingWork = "13";
    static constexpr const char* DiggingWork = "14";

    explicit PlayerActions(const Dependencies& dependencies);

    // Wires the overlay's buttons and switch and the map panel's teleports.
    void SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel);

    void InputManagerOnActionTap(const Platform::Scene::Vector3& screenPosition);
    // The local player reached an item to take; the "get" answer completes it.
    void OnPlayerTakeItem(const Platform::Scene::Vector3& target);
    // The "get" answer: a successful one completes the pending pick-up, any one forgets it.
    void OnGetAnswer(const Network::APIResponse& envelope);
    // The "scan" answer: kept until its progress ends, which the progress panel shows.
    void OnScanAnswer(const Network::IncomingMessage& message);
    void OnChopTree(const Platform::Scene::Vector3& target, int level, bool done);
    void LocalPlayerOnCraftStateChanged(bool crafting, float craftTm);
    void LocalPlayerOnMaxRunReached();
    void ActionSelectorOnAttackPlayer(const std::string& uid);
    void OnScanCompleted();
    // The "room" answer: the player entered the world; resumes an unfinished gathering after a wait.
    void RestoreCraftState();
    void CheckRobberyState() { _robbery.CheckRobberyState(); }
    // Every frame: automatic walking and the waits that are due.
    void Tick();
    void SwitchAutoMove() { _autoMove = !_autoMove; }
    void StopAutoMove() { _autoMove = false; }
    bool AutoMoving() const { return _autoMove; }
    // Leaving the world from the castle dialog: to a town (-1: none named), or out.
    void EnterTown(int town);
    void ExitAct();
    // The scan request of the overlay's scan button.
    void StartScan();

    const RobberChase& Robbery() const { return _robbery; }

private:
    void ShowCastleDialog();
    void UpdateAutoMove();
    void RunDueWaits();
    void ResumeGathering();
    void LeaveWorld(std::optional<std::string> town);
    void OnMoveModeChanged(bool running);

    Dependencies _parts;
    TapHandler _taps;
    RobberChase _robbery;
    UI::IUIOverlay* _uiOverlay = nullptr;
    SubscriptionList _subscriptions;
    int _lastCollectedItemId = -1;
    std::optional<Network::Responses::ScanResponse> _scanResult;
    bool _autoMove = false;
    // Engine time of entering the world; taps wait TapGuardSeconds after it.
    std::optional<double> _spawnTime;
    // Engine times at which the waits end.
    std::optional<double> _restoreAt;
    std::optional<double> _runEnabledAt;
};

} // namespace TuvraClient::Base
