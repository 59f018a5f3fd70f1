#pragma once

#include <string_view>

#include "server/accounts/AccountStore.h"
#include "server/chat/ChatHistory.h"
#include "server/game/ClientLink.h"
#include "server/game/CommandTable.h"
#include "server/game/ServerClock.h"
#include "server/game/ServerState.h"

namespace TuvraServer {

// The game side of the server: takes each client's unscrambled texts, runs them through the command
// table and answers through the link. Every call must come from the one state thread.
class GameServer {
public:
    GameServer(AccountStore& accounts, ChatHistory& chat, IClientLink& link, const IServerClock& clock,
               ServerSettings settings = {});

    // The table starts with the session, login, list and message commands; more can be added.
    CommandTable& Commands() { return _commands; }
    const ServerState& State() const { return _state; }
    ServerState& State() { return _state; }

    void OnConnect(ConnectionId connection);
    // A bad message (not JSON, not an object, no `cmd`) gets a failed answer and a log line; it never
    // touches anybody else's session.
    void OnMessage(ConnectionId connection, std::string_view text);
    void OnDisconnect(ConnectionId connection);

private:
    void Run(const CommandEntry& entry, CommandContext& context);

    ServerState _state;
    CommandTable _commands;
};

} // namespace TuvraServer
