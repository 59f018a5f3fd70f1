#pragma once

#include "network/responses/BattleStateResponse.h"
#include "server/battle/Battle.h"

#include <chrono>
#include <string_view>

namespace TuvraServer {

// A battle as one player is shown it. The client takes side 0 for its own and every other side for the
// enemy, so each player gets the sides turned so that its own is 0; both see the same fighters, cells and
// numbers otherwise. The whole log goes every time: the client shows each state's log in place of the
// last one.
class BattleStateView {
public:
    static TuvraClient::Network::Responses::BattleStateResponse
    For(const Battle& battle, std::string_view viewer, std::chrono::system_clock::time_point now);
};

} // namespace TuvraServer
