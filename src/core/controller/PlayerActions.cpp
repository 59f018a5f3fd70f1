#include "core/controller/PlayerActions.h"

#include "core/controller/IWorldMap.h"
#include "core/controller/RequestSender.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "map/objects/MapObjectBase.h"
#include "network/IncomingMessage.h"
#include "network/requests/UserMessages.h"
#include "panels/overlay/IProgressVisualizer.h"

namespace TuvraClient::Base {

PlayerActions::PlayerActions(const Dependencies& dependencies) : _parts(dependencies) {}

void PlayerActions::InputManagerOnActionTap(const Platform::Scene::Vector3&) {}

void PlayerActions::OnPlayerTakeItem(const Platform::Scene::Vector3& target) {
    _lastCollectedItemId = Environment::Map::Object::MapObjectBase::GetId(target.x, target.z);
}

void PlayerActions::OnGetAnswer(const Network::APIResponse& envelope) {
    const int itemId = _lastCollectedItemId;
    _lastCollectedItemId = -1;
    if (!envelope.Success() || itemId == -1) {
        return;
    }
    Network::Requests::UserMessages::ItemColleted collected;
    collected.msg->itemid = itemId;
    _parts.Sender.Send(collected);
    _parts.WorldMap.RemoveItem(itemId, IWorldMap::ItemTakeDelay);
}

void PlayerActions::OnScanAnswer(const Network::IncomingMessage& message) {
    _scanResult = message.Read<Network::Responses::ScanResponse>();
    _parts.AppFsm.ChangeState(_parts.States.Progress);
    _parts.ProgressVisualizer.SetTitle("ИДЕТ\nПОИСК");
    _parts.ProgressVisualizer.SetTime(static_cast<float>(_scanResult->tm));
}

void PlayerActions::OnChopTree(const Platform::Scene::Vector3&, int, bool) {}

void PlayerActions::LocalPlayerOnCraftStateChanged(bool, float) {}

void PlayerActions::LocalPlayerOnMaxRunReached() {}

void PlayerActions::ActionSelectorOnAttackPlayer(const std::string&) {}

void PlayerActions::OnScanCompleted() {}

void PlayerActions::StartGatheringRestore() {}

void PlayerActions::RunRobberyTest() {}

void PlayerActions::UpdateAutoMove() {}

void PlayerActions::ExitAct() {}

void PlayerActions::StopAutoMove() {
    _autoMove = false;
}

} // namespace TuvraClient::Base
