#pragma once

#include "network/responses/ItemResponses.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>

namespace TuvraClient::Network {
class IncomingMessage;
struct APIResponse;
} // namespace TuvraClient::Network
namespace TuvraClient::UI {
class IProgressVisualizer;
}
namespace TuvraClient::Gameplay {
class ILocalPlayerController;
}
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

class IWorldMap;
struct PlayerProfile;
class RequestSender;

// The player's input and world actions: taps on the world, picking items up, gathering, the running
// limit, attacks, scans, the robbery circle and automatic walking. Picking up and scanning work; the
// other reactions come with the world actions and do nothing yet, but are called at their steps.
class PlayerActions {
public:
    struct Dependencies {
        Gameplay::ILocalPlayerController& LocalPlayer;
        IWorldMap& WorldMap;
        RequestSender& Sender;
        AppFSM::ApplicationFSM& AppFsm;
        AppFSM::AppStates& States;
        UI::IProgressVisualizer& ProgressVisualizer;
        const PlayerProfile& Profile;
    };

    explicit PlayerActions(const Dependencies& dependencies);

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
    // Resumes the gathering the login answer reported, once the player is in the world.
    void StartGatheringRestore();
    void RunRobberyTest();
    void UpdateAutoMove();
    void ExitAct();
    void StopAutoMove();

private:
    Dependencies _parts;
    int _lastCollectedItemId = -1;
    std::optional<Network::Responses::ScanResponse> _scanResult;
    bool _autoMove = false;
};

} // namespace TuvraClient::Base
