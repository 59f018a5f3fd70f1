#pragma once

#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::Gameplay {

// Another player on the server's list, replaying what the server relays from it.
class INetworkPlayer {
public:
    virtual ~INetworkPlayer() = default;
    virtual const std::string& Uid() const = 0;
    // A waiting player is parked until its first move arrives.
    virtual void SetWaiting(bool waiting) = 0;
    virtual void Move(const Platform::Scene::Vector3& position) = 0;
    virtual void SetData(const std::string& name, const std::string& uid) = 0;
    // True: running.
    virtual void SetMoveMode(bool running) = 0;
    virtual void SetMap(int map) = 0;
    // The name shown for the player, the world map it is on, and whether it is still parked.
    virtual const std::string& PlayerName() const = 0;
    virtual int CurrentMap() const = 0;
    virtual bool IsWaiting() const = 0;
    // Whether the character is shown; only players on the local player's map are.
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    // Removes the character from the world.
    virtual void Dispose() = 0;
};

} // namespace TuvraClient::Gameplay
