/*
 * Drives the robber from the player's position, one step per call: make him on entering the
 * circle, steer him at the player, remove him on contact and send the robbery request. The attempt
 * flag remembers the current visit to the circle, while the weak reference tells whether a robber
 * exists; the two change independently.
 */
#include "core/controller/RobberChase.h"

#include "characters/ILocalPlayerController.h"
#include "core/controller/AppSettings.h"
#include "core/controller/RequestSender.h"
#include "network/requests/WorldRequests.h"
#include "platform/common/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <exception>
#include <string>

namespace TuvraClient::Base {

void RobberChase::CheckRobberyState() {
    const Platform::Scene::Vector3 player = _parts.LocalPlayer.Position();
    if (glm::distance(player, _parts.Settings.StartRobberyPoint) < CircleRadius) {
        if (!_robberyAttempt && !Chasing()) {
            // Set before the attempt, so a failed creation is not repeated on the next frame.
            _robberyAttempt = true;
            MakeRobber();
        }
    } else {
        // Leaving only rearms the flag. A robber already made keeps chasing outside the circle,
        // and Chasing() prevents a second one on re-entry.
        _robberyAttempt = false;
    }
    // Also reached in the frame that made him, so he gets his target at once.
    if (Gameplay::CharController* robber = Robber()) {
        Chase(*robber);
    }
}

// The capsule goes off so that the robber neither bumps into the player nor pushes him back. A robber
// that cannot be made is logged once per visit to the circle.
void RobberChase::MakeRobber() {
    Gameplay::CharController* made = nullptr;
    try {
        made = &_parts.Characters.Create(RobberRace, RobberAccountLevel, true);
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The robber cannot be made: ") + error.what());
        return;
    }
    Gameplay::CharController& robber = *made;
    if (auto* capsule = robber.gameObject().GetComponent<Platform::Physics::CapsuleCollider>()) {
        capsule->SetEnabled(false);
    }
    robber.Move(_parts.Settings.SpawnEnemyPoint);
    _npc = Platform::Scene::MakeWeak(robber);
    Platform::Log::Info("The robber comes out");
}

void RobberChase::Chase(Gameplay::CharController& robber) {
    const Platform::Scene::Vector3 player = _parts.LocalPlayer.Position();
    robber.SetTarget(player, Gameplay::TargetAction::Move, true);
    robber.SetRun(true);
    if (glm::distance(robber.transform().Position(), player) <= CatchDistance) {
        robber.gameObject().GetScene().Destroy(robber.gameObject());
        // Cleared at once so that Chasing() turns false without depending on when the scene drops
        // the object.
        _npc.Reset();
        _parts.Sender.Send(Network::Requests::StartRobberyRequest{});
    }
}

} // namespace TuvraClient::Base
