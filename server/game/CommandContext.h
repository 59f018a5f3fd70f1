#pragma once

#include "network/APIResponse.h"
#include "platform/json/Record.h"
#include "platform/json/Value.h"
#include "server/game/OnlinePlayers.h"
#include "server/game/ServerState.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace TuvraServer {

// One request being handled: who sent it, what it says, and the ways to answer it.
class CommandContext {
public:
    CommandContext(ServerState& server, ClientSession& session, std::string command,
                   Platform::Json::Value request)
        : _server(server), _session(session), _command(std::move(command)), _request(request) {}

    ServerState& Server() { return _server; }
    ClientSession& Session() { return _session; }
    ConnectionId Connection() const { return _session.Connection; }
    const std::string& Command() const { return _command; }
    const Platform::Json::Value& Request() const { return _request; }

    // The request read as a record; throws Platform::Json::JsonError when it does not convert.
    template <class T> T Read() const { return Platform::Json::ReadRecord<T>(_request); }

    // An answer to this request: the record with `a` set to the command.
    template <class T> void Answer(T record) {
        record.a = _command;
        _server.Send(Connection(), record);
    }
    void Succeed();
    void Fail(std::string_view error);

    // Slow work (a password check) that must not run on the state thread: `work` runs elsewhere and gives
    // back how to finish, which then runs on the state thread with a context for the same connection and
    // command. The connection's later messages wait until it has finished.
    using Finish = std::function<void(CommandContext&)>;
    using SlowWork = std::function<Finish()>;
    void Defer(SlowWork work) { _deferred = std::move(work); }
    SlowWork TakeDeferred() { return std::exchange(_deferred, {}); }

private:
    ServerState& _server;
    ClientSession& _session;
    std::string _command;
    Platform::Json::Value _request;
    SlowWork _deferred;
};

// A failed answer for a message that had no usable command at all.
void SendBadRequest(ServerState& server, ConnectionId connection, std::string_view error);

} // namespace TuvraServer
