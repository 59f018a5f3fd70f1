#pragma once

#include "platform/common/Event.h"

#include <string>

namespace TuvraClient::Gameplay {

class INetworkPlayer;

// The choice shown over another player: AttackPlayer carries the chosen player's user id.
class IActionSelector {
public:
    virtual ~IActionSelector() = default;

    Platform::Event<const std::string&> AttackPlayer;

    // Opens the selector for another player's character.
    virtual void ShowPlayerActions(const INetworkPlayer& player) = 0;

protected:
    IActionSelector() = default;
};

} // namespace TuvraClient::Gameplay
