/*
 * Resolves one tap to at most one action by trying kinds of target in a fixed priority. Each pass
 * looks for a component on a hit, acts on it and returns true, or returns false to let the search
 * go on. The actions go out to the local player as a movement target, to the action selector, to
 * an activator, or to listeners of the gate event.
 */
#include "core/controller/TapHandler.h"

#include "characters/CharController.h"
#include "characters/IActionSelector.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "core/controller/PlayerProfile.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "map/buildings/CastleGate.h"
#include "map/buildings/ObjectActivator.h"
#include "map/objects/ChestObject.h"
#include "map/objects/HerbObject.h"
#include "map/objects/MushroomObject.h"
#include "map/objects/StoneObject.h"
#include "map/objects/TreeObject.h"
#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace TuvraClient::Base {
namespace {

namespace Interactive = Environment::Map::Object::Interactive;
using Gameplay::TargetAction;
using Platform::Physics::RaycastHit;

// Gives null when neither the hit object nor a parent has the component, which each pass takes as
// no match.
template <typename T> T* Carried(const RaycastHit& hit) {
    return hit.GameObject().GetComponentInParent<T>();
}

} // namespace

bool TapHandler::Handle(const std::vector<RaycastHit>& hits, bool castleGateOpen) {
    using Pass = bool (TapHandler::*)(const RaycastHit&);
    constexpr std::array<Pass, 5> passes{&TapHandler::CastleGatePass, &TapHandler::ActivatorPass,
                                         &TapHandler::MapObjectPass, &TapHandler::CharacterPass,
                                         &TapHandler::GroundPass};
    // The pass loop is the outer one, so kind outranks hit order: for hits of a ground tile and
    // then an active tree, MapObjectPass takes the tree before GroundPass sees the tile. A closed
    // gate only skips index 0; its hits still go through the other passes.
    for (std::size_t pass = castleGateOpen ? 0 : 1; pass < passes.size(); ++pass) {
        for (const RaycastHit& hit : hits) {
            if ((this->*passes[pass])(hit)) {
                return true;
            }
        }
    }
    return false;
}

bool TapHandler::CastleGatePass(const RaycastHit& hit) {
    if (Carried<Environment::Map::Object::CastleGate>(hit) == nullptr) {
        return false;
    }
    CastleGateTapped.Raise();
    return true;
}

bool TapHandler::ActivatorPass(const RaycastHit& hit) {
    auto* activator = Carried<Environment::Map::Object::ObjectActivator>(hit);
    if (activator == nullptr) {
        return false;
    }
    activator->Activate();
    return true;
}

bool TapHandler::MapObjectPass(const RaycastHit& hit) {
    auto* object = Carried<Environment::Map::Object::MapObjectBase>(hit);
    if (object == nullptr) {
        return false;
    }
    const Platform::Scene::Vector3 position = object->transform().Position();
    auto& player = _parts.LocalPlayer;
    // These three need no active check, unlike the trees and stones below.
    if (dynamic_cast<Interactive::MushroomObject*>(object) != nullptr ||
        dynamic_cast<Interactive::HerbObject*>(object) != nullptr ||
        dynamic_cast<Interactive::ChestObject*>(object) != nullptr) {
        player.SetTarget(position, TargetAction::TakeItem, false, 0.0f);
        return true;
    }
    // An inactive tree falls through to the final false, so the tap can still reach a later hit or
    // the ground.
    if (auto* tree = dynamic_cast<Interactive::TreeObject*>(object); tree != nullptr && tree->Active) {
        player.SetTarget(position, TargetAction::ChopTree, false, 0.0f);
        return true;
    }
    if (auto* stone = dynamic_cast<Interactive::StoneObject*>(object); stone != nullptr && stone->Active) {
        // Stones supply their own stopping distance, where the other targets pass 0.
        player.SetTarget(position, TargetAction::DigOre, false, stone->GetStoppingDist());
        return true;
    }
    return false;
}

// Any character ends the handling: the player's own, the robber and unlisted players do nothing.
bool TapHandler::CharacterPass(const RaycastHit& hit) {
    const auto* character = Carried<Gameplay::CharController>(hit);
    if (character == nullptr) {
        return false;
    }
    if (character->Uid() != _parts.Profile.Uid) {
        if (const Gameplay::INetworkPlayer* player = _parts.RemotePlayers.Find(character->Uid())) {
            _parts.ActionSelector.ShowPlayerActions(*player);
        }
    }
    // Returned even when no selector was opened, so that GroundPass does not send the player
    // walking to a tile behind the character.
    return true;
}

bool TapHandler::GroundPass(const RaycastHit& hit) {
    const auto* tile = Carried<Environment::Map::MapTile>(hit);
    // A tile that can't be walked on is no match, so a walkable one later in the hits may still be
    // chosen.
    if (tile == nullptr || !tile->Walkable()) {
        return false;
    }
    // The target is the exact point hit, not the tile's position.
    _parts.LocalPlayer.SetTarget(hit.Point, TargetAction::Move, false, 0.0f);
    return true;
}

} // namespace TuvraClient::Base
