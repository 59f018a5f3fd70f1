#pragma once

#include "server/accounts/Account.h"
#include "server/battle/BattleFighter.h"
#include "server/battle/BattleRules.h"

namespace TuvraServer {

// Fighters as a battle starts with them: at full health on their side's start cell, unwounded.
class FighterFactory {
public:
    static constexpr const char* RobberId = "robber";

    // A player with the account's health, mana and levels and the players' weapons of the rules.
    static BattleFighter ForPlayer(const Account& player, int side, const BattleRules& rules);
    // The server's own fighter, always on side 1.
    static BattleFighter ForRobber(const BattleRules& rules);
};

} // namespace TuvraServer
