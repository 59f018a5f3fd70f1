#pragma once

#include "server/battle/Battle.h"
#include "server/game/ServerState.h"

#include <string_view>

namespace TuvraServer {

// Sends each player of the battle who is online its own view of it, as a `cmd` push.
void SendBattleState(ServerState& server, const Battle& battle, std::string_view cmd);
// Tells the players what changed: a "battle_update", or, once the battle is over, the "battle_end", the
// winners' reward, and the battle is gone.
void SendBattleChange(ServerState& server, Battle& battle);
// Fights the battle's round out and tells its players.
void FinishRound(ServerState& server, Battle& battle);
// Finishes the rounds whose time is up, whoever has chosen.
void FinishDueRounds(ServerState& server);

} // namespace TuvraServer
