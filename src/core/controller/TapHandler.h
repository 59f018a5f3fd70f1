#pragma once

#include "platform/common/Event.h"
#include "platform/physics/PhysicsWorld.h"

#include <functional>
#include <vector>

namespace TuvraClient::Gameplay {
class IActionSelector;
class ILocalPlayerController;
} // namespace TuvraClient::Gameplay

namespace TuvraClient::Base {

class RemotePlayerRegistry;
struct PlayerProfile;

// Decides what a tap on the world means from the hits under it. The passes run one after another,
// each over all hits in their order, and the first hit a pass matches ends the handling:
//   1. the castle gate (only while the gate is open to taps): raises CastleGateTapped;
//   2. an activator (a building, a ship): activates it;
//   3. a map object: walks there to take a herb, mushroom or chest, or to chop or dig an active tree
//      or stone (inactive ones do not match);
//   4. a character: opens the action selector for a listed remote player; any character ends it;
//   5. walkable ground (a ground or road tile): walks to the hit point.
// Colliders lie on the parts of a model and its components on the model's root, so each pass looks for
// its component on the hit object and then on its parents.
class TapHandler {
public:
    struct Dependencies {
        Gameplay::ILocalPlayerController& LocalPlayer;
        const RemotePlayerRegistry& RemotePlayers;
        const PlayerProfile& Profile;
        Gameplay::IActionSelector& ActionSelector;
    };

    // The castle gate was tapped while open to taps.
    Platform::Event<> CastleGateTapped;

    explicit TapHandler(const Dependencies& dependencies) : _parts(dependencies) {}

    // True when a pass matched.
    bool Handle(const std::vector<Platform::Physics::RaycastHit>& hits, bool castleGateOpen);

private:
    bool CastleGatePass(const Platform::Physics::RaycastHit& hit);
    bool ActivatorPass(const Platform::Physics::RaycastHit& hit);
    bool MapObjectPass(const Platform::Physics::RaycastHit& hit);
    bool CharacterPass(const Platform::Physics::RaycastHit& hit);
    bool GroundPass(const Platform::Physics::RaycastHit& hit);

    Dependencies _parts;
};

} // namespace TuvraClient::Base
