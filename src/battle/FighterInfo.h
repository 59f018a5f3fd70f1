#pragma once

#include "network/responses/BattleStateResponse.h"

#include <string>

namespace TuvraClient::Battle {

// The info text of a fighter: its name in bold white, then its race, level, health, mana, luck and
// astral power, one per line, numbers in the device's number format.
class FighterInfo {
public:
    static std::string Text(const Network::Responses::Player& player);
};

} // namespace TuvraClient::Battle
