#include "core/controller/AppController.h"

#include "map/objects/MapObjectBase.h"

// Player input and world actions: taps on the world, gathering, the running limit, attacks, scans, the
// robbery circle and automatic walking. Their handlers are subscribed where the controller is wired;
// the reactions themselves come with the world actions and do nothing yet.

namespace TuvraClient::Base {

void AppController::InputManagerOnActionTap(const Platform::Scene::Vector3&) {}

// The local player reached an item to take; the "get" answer completes it.
void AppController::OnPlayerTakeItem(const Platform::Scene::Vector3& target) {
    _lastCollectedItemId = Environment::Map::Object::MapObjectBase::GetId(target.x, target.z);
}

void AppController::OnChopTree(const Platform::Scene::Vector3&, int, bool) {}

void AppController::LocalPlayerOnCraftStateChanged(bool, float) {}

void AppController::LocalPlayerOnMaxRunReached() {}

void AppController::ActionSelectorOnAttackPlayer(const std::string&) {}

void AppController::OnScanCompleted() {}

void AppController::StartGatheringRestore() {}

void AppController::RunRobberyTest() {}

void AppController::UpdateAutoMove() {}

void AppController::ExitAct() {}

void AppController::StopAutoMove() {
    _autoMove = false;
}

} // namespace TuvraClient::Base
