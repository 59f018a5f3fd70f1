#pragma once

#include "platform/json/Document.h"
#include "server/accounts/AccountStore.h"
#include "server/chat/ChatHistory.h"
#include "server/game/ClientLink.h"
#include "server/game/CommandContext.h"
#include "server/game/CommandTable.h"
#include "server/game/ServerClock.h"
#include "server/game/ServerState.h"
#include "server/game/WorkRunner.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace TuvraServer {

// The game side of the server: takes each client's unscrambled texts, runs them through the command
// table and answers through the link. Every call must come from the one state thread; slow work that
// commands defer goes to `work`, whose continuations must come back on that thread too.
class GameServer {
public:
    GameServer(AccountStore& accounts, ChatHistory& chat, IClientLink& link, const IServerClock& clock,
               ServerSettings settings = {}, IWorkRunner& work = InlineWorkRunner::Shared());

    // The table starts with the session, login, list and message commands; more can be added.
    CommandTable& Commands() { return _commands; }
    const ServerState& State() const { return _state; }
    ServerState& State() { return _state; }

    void OnConnect(ConnectionId connection, std::string address = {});
    // Does the timed work that is due (items coming back, crafts ending). The host calls it at NextTimer
    // without waiting for traffic; every incoming message does it first too.
    void OnTimers();
    std::optional<std::chrono::system_clock::time_point> NextTimer() const;
    // A bad message (not JSON, nested too deeply, not an object, no `cmd`) gets a failed answer and a log
    // line; it never touches anybody else's session. While the connection waits for slow work, the
    // message is held and handled once that work is done; too many held close the connection.
    void OnMessage(ConnectionId connection, std::string_view text);
    void OnDisconnect(ConnectionId connection);
    // The connection sent more than it may: one failed answer, then it is closed and nothing more it
    // sends is handled.
    void OnFlood(ConnectionId connection);

private:
    void Handle(ClientSession& session, std::string_view text);
    void Dispatch(ClientSession& session, const std::string& command, const Platform::Json::Value& root);
    void Run(CommandContext& context, const CommandContext::Finish& handler);
    void StartSlowWork(ClientSession& session, const std::string& command, CommandContext::SlowWork work);
    void FinishSlowWork(ConnectionId connection, const std::string& command,
                        const CommandContext::Finish& finish);
    void HandleHeld(ConnectionId connection);
    void Warn(ConnectionId connection, std::string_view kind, const std::string& detail);

    ServerState _state;
    CommandTable _commands;
    IWorkRunner& _work;
    // The request a finishing continuation's context shows: the original text is gone by then.
    Platform::Json::Document _noRequest;
};

} // namespace TuvraServer
