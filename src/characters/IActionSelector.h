#pragma once

#include "platform/common/Event.h"

#include <string>

namespace TuvraClient::Gameplay {

// The choice shown over another player: AttackPlayer carries the chosen player's user id.
class IActionSelector {
public:
    virtual ~IActionSelector() = default;

    Platform::Event<const std::string&> AttackPlayer;

protected:
    IActionSelector() = default;
};

} // namespace TuvraClient::Gameplay
