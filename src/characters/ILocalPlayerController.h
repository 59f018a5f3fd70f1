#pragma once

#include "characters/CharController.h"
#include "characters/ICharController.h"
#include "characters/ILocalPlayer.h"
#include "characters/TargetAction.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"

#include <memory>

namespace TuvraClient::Gameplay {

// The player's own character and its link to the server, as the application controller drives it.
class ILocalPlayerController : public ILocalPlayer {
public:
    // An item pick-up was asked for, at this position.
    Platform::Event<Platform::Scene::Vector3> TakeItem;
    // Chopping or mining reported by the server: target, level, done.
    Platform::Event<Platform::Scene::Vector3, int, bool> MiningStateUpdated;
    // Crafting switched on or off, with the craft's length in seconds.
    Platform::Event<bool, float> CraftStateChanged;
    // The player has run for as long as the server allows.
    Platform::Event<> MaxRunReached;

    virtual void SetCharacter(std::shared_ptr<ICharController> character) = 0;
    // The character's controller, or null before a character is set (or for a character of another kind).
    virtual CharController* CharacterController() const { return nullptr; }
    // Places the character at once; nothing is sent.
    virtual void Move(const Platform::Scene::Vector3& position) = 0;
    virtual void SetMaxRunTime(float seconds) = 0;
    // The world map the player is on.
    virtual int Map() const = 0;
    // Moves the player to another world map and tells the other clients.
    virtual void SetMap(int map) = 0;
    virtual Platform::Scene::Vector3 Position() const = 0;
    // The character's forward direction, or world forward (0, 0, 1) without a character.
    virtual Platform::Scene::Vector3 Forward() const = 0;
    // The character's orientation, or the identity without a character.
    virtual Platform::Scene::Quaternion Rotation() const = 0;

    // The only way to give the player a target: ignored while crafting or retreating; tells the server.
    virtual void SetTarget(const Platform::Scene::Vector3& target, TargetAction action, bool wait,
                           float overrideStoppingDist) = 0;
    // The character's current action (None without a character).
    virtual TargetAction CurrentAction() const = 0;
    // True: run.
    virtual void SetMoveMode(bool running) = 0;
    // Setting it raises CraftStateChanged with the current craft's length.
    virtual bool IsCrafting() const = 0;
    virtual void SetCrafting(bool crafting) = 0;

protected:
    ILocalPlayerController() = default;
};

} // namespace TuvraClient::Gameplay
