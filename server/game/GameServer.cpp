#include "server/game/GameServer.h"

#include <exception>
#include <string>

#include "platform/common/Log.h"
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"

namespace TuvraServer {

namespace {

std::string Where(ConnectionId connection) { return "connection " + std::to_string(connection) + ": "; }

} // namespace

GameServer::GameServer(AccountStore& accounts, ChatHistory& chat, IClientLink& link, const IServerClock& clock,
                       ServerSettings settings)
    : _state{accounts, chat, link, clock, std::move(settings), {}} {
    AddDefaultCommands(_commands);
}

void GameServer::OnConnect(ConnectionId connection) {
    _state.Players.Open(connection);
    Platform::Log::Info(Where(connection) + "opened");
}

void GameServer::OnMessage(ConnectionId connection, std::string_view text) {
    ClientSession* session = _state.Players.Find(connection);
    if (session == nullptr) {
        session = &_state.Players.Open(connection);
    }
    std::optional<Platform::Json::Document> document;
    try {
        document.emplace(Platform::Json::Document::Parse(text));
    } catch (const Platform::Json::JsonError&) {
        // The text itself is not logged: it may be a login whose secrets the masking cannot find.
        Platform::Log::Warning(Where(connection) + "a message of " + std::to_string(text.size()) +
                               " bytes is not JSON (wrong key?); answered with an error");
        SendBadRequest(_state, connection, "bad request: not JSON");
        return;
    }
    const Platform::Json::Value root = document->Root();
    const std::optional<Platform::Json::Value> cmd = root.IsObject() ? root.Find("cmd") : std::nullopt;
    std::string command;
    try {
        if (cmd && !cmd->IsNull()) {
            command = cmd->AsText();
        }
    } catch (const Platform::Json::JsonError&) {
        command.clear();
    }
    if (command.empty()) {
        Platform::Log::Warning(Where(connection) + "a message without a cmd text; answered with an error");
        SendBadRequest(_state, connection, root.IsObject() ? "bad request: no cmd" : "bad request: not an object");
        return;
    }
    CommandContext context(_state, *session, command, root);
    const CommandEntry* entry = _commands.Find(command);
    if (entry == nullptr) {
        Platform::Log::Warning(Where(connection) + "unknown command '" + command + "'");
        context.Fail("unknown command");
        return;
    }
    if (entry->Access == CommandAccess::LoggedIn && !session->IsLoggedIn()) {
        Platform::Log::Warning(Where(connection) + "'" + command + "' before logging in");
        context.Fail("not logged in");
        return;
    }
    Run(*entry, context);
}

void GameServer::OnDisconnect(ConnectionId connection) {
    Platform::Log::Info(Where(connection) + "closed");
    _state.Disconnected(connection);
}

void GameServer::Run(const CommandEntry& entry, CommandContext& context) {
    try {
        entry.Run(context);
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(Where(context.Connection()) + "'" + context.Command() + "' not understood: " +
                               error.what());
        context.Fail(std::string("bad request: ") + error.what());
    } catch (const std::exception& error) {
        Platform::Log::Error(Where(context.Connection()) + "'" + context.Command() + "' failed: " + error.what());
        context.Fail("server error");
    }
}

} // namespace TuvraServer
