/*
 * Takes each connection's texts from arrival to answer. OnMessage runs due timers, then drops,
 * holds or handles the text; Handle parses and checks it, Dispatch finds the command and checks
 * the login, and Run calls the handler and turns its exceptions into failed answers. A handler may
 * defer slow work, which marks the session as Waiting until FinishSlowWork completes the command
 * and HandleHeld works through the messages held meanwhile, oldest first. A session can vanish
 * while work runs, so continuations carry the connection id and look the session up again.
 */
#include "server/game/GameServer.h"

#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "server/game/Commands.h"
#include "server/game/JsonDepth.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace TuvraServer {

namespace {

std::string Where(ConnectionId connection) {
    return "connection " + std::to_string(connection) + ": ";
}

// An empty result stands for every unusable case: a root that is no object, a `cmd` that is
// missing or null, or one that does not convert to text.
std::string CommandOf(const Platform::Json::Value& root) {
    const std::optional<Platform::Json::Value> cmd = root.IsObject() ? root.Find("cmd") : std::nullopt;
    try {
        return cmd && !cmd->IsNull() ? cmd->AsText() : std::string();
    } catch (const Platform::Json::JsonError&) {
        return {};
    }
}

} // namespace

GameServer::GameServer(AccountStore& accounts, ChatHistory& chat, IClientLink& link,
                       const IServerClock& clock, ServerSettings settings, IWorkRunner& work)
    : _state{accounts,
             chat,
             link,
             clock,
             settings,
             {},
             LoginThrottle(settings.Logins),
             RepeatedWarnings(clock)},
      _work(work), _noRequest(Platform::Json::Document::Parse("{}")) {
    // Items and Rules are replaced only when the settings bring them; otherwise the state keeps
    // what it started with. Store and Inventory are taken as given.
    if (settings.Items) {
        _state.Items = settings.Items;
    }
    _state.Store = settings.Store;
    _state.Inventory = settings.Inventory;
    if (settings.Rules) {
        _state.Rules = settings.Rules;
    }
    AddDefaultCommands(_commands);
}

void GameServer::OnConnect(ConnectionId connection, std::string address) {
    // Logged first, because the next line moves the address away.
    Platform::Log::Info(Where(connection) + "opened" + (address.empty() ? "" : " from " + address));
    _state.Players.Open(connection, std::move(address));
}

void GameServer::OnTimers() {
    _state.RunDueTimers();
}

std::optional<std::chrono::system_clock::time_point> GameServer::NextTimer() const {
    return _state.NextTimer();
}

void GameServer::OnMessage(ConnectionId connection, std::string_view text) {
    _state.RunDueTimers();
    ClientSession* session = _state.Players.Find(connection);
    if (session == nullptr) {
        // A connection that was never announced through OnConnect gets its session with its first
        // message.
        session = &_state.Players.Open(connection);
    }
    if (session->Closing) {
        return;
    }
    if (session->Waiting) {
        // With MaxHeldMessages 2, two messages are held and a third closes the connection.
        if (session->Held.size() >= _state.Settings.MaxHeldMessages) {
            OnFlood(connection);
            return;
        }
        session->Held.emplace_back(text);
        return;
    }
    Handle(*session, text);
}

void GameServer::OnDisconnect(ConnectionId connection) {
    Platform::Log::Info(Where(connection) + "closed");
    _state.Warnings.Forget(connection);
    _state.Disconnected(connection);
}

void GameServer::OnFlood(ConnectionId connection) {
    if (ClientSession* session = _state.Players.Find(connection)) {
        // Set before the connection is closed, so messages still arriving are dropped by OnMessage
        // and a running continuation finds it should not answer. Held messages are thrown away
        // unhandled. The error goes out before Close, while there is still a connection to send it
        // on.
        session->Closing = true;
        session->Held.clear();
    }
    Platform::Log::Warning(Where(connection) + "sends too many messages; closing it");
    SendBadRequest(_state, connection, "too many messages");
    _state.Link.Close(connection);
}

void GameServer::Handle(ClientSession& session, std::string_view text) {
    const ConnectionId connection = session.Connection;
    // Declared outside the try block so that the parsed document lives until Dispatch has
    // returned.
    std::optional<Platform::Json::Document> document;
    try {
        document.emplace(Platform::Json::Document::Parse(text));
    } catch (const Platform::Json::JsonError&) {
        // The text itself is not logged: it may be a login whose secrets the masking cannot find.
        Warn(connection, "not JSON",
             "a message of " + std::to_string(text.size()) +
                 " bytes is not JSON (wrong key?); answered with an error");
        SendBadRequest(_state, connection, "bad request: not JSON");
        return;
    }
    const Platform::Json::Value root = document->Root();
    // Checked before the command is looked up, so no handler meets a request nested deeper than
    // the limit.
    if (NestsDeeperThan(root, _state.Settings.MaxJsonDepth)) {
        Warn(connection, "too deep",
             "a message nests deeper than " + std::to_string(_state.Settings.MaxJsonDepth) +
                 " levels; refused");
        SendBadRequest(_state, connection, "bad request: nested too deeply");
        return;
    }
    const std::string command = CommandOf(root);
    if (command.empty()) {
        Warn(connection, "no cmd", "a message without a cmd text; answered with an error");
        SendBadRequest(_state, connection,
                       root.IsObject() ? "bad request: no cmd" : "bad request: not an object");
        return;
    }
    Dispatch(session, command, root);
}

void GameServer::Dispatch(ClientSession& session, const std::string& command,
                          const Platform::Json::Value& root) {
    CommandContext context(_state, session, command, root);
    const CommandEntry* entry = _commands.Find(command);
    if (entry == nullptr) {
        Warn(session.Connection, "unknown command", "unknown command '" + command + "'");
        context.Fail("unknown command");
        return;
    }
    if (entry->Access == CommandAccess::LoggedIn && !session.IsLoggedIn()) {
        Warn(session.Connection, "not logged in", "'" + command + "' before logging in");
        context.Fail("not logged in");
        return;
    }
    Run(context, entry->Run);
    // Defer only stores the work; it starts here, once the handler has returned.
    if (CommandContext::SlowWork work = context.TakeDeferred()) {
        StartSlowWork(session, command, std::move(work));
    }
}

// Runs both first handlers and the finishing steps of slow work. A JsonError tells the client what
// was wrong with its request; for other exceptions the detail goes to the log and the client sees
// only "server error".
void GameServer::Run(CommandContext& context, const CommandContext::Finish& handler) {
    try {
        handler(context);
    } catch (const Platform::Json::JsonError& error) {
        Warn(context.Connection(), "not understood",
             "'" + context.Command() + "' not understood: " + error.what());
        context.Fail(std::string("bad request: ") + error.what());
    } catch (const std::exception& error) {
        Platform::Log::Error(Where(context.Connection()) + "'" + context.Command() +
                             "' failed: " + error.what());
        context.Fail("server error");
    }
}

void GameServer::StartSlowWork(ClientSession& session, const std::string& command,
                               CommandContext::SlowWork work) {
    // Set before the work is handed over: a runner that does it at once reaches FinishSlowWork
    // inside Run, and setting the flag afterwards would leave the session waiting for good.
    session.Waiting = true;
    // The outer function runs the work and must leave the state alone, as it may be on another
    // thread. The inner one comes back on the state thread, where sessions may be touched.
    _work.Run([this, connection = session.Connection, command,
               work = std::move(work)]() -> IWorkRunner::Continuation {
        CommandContext::Finish finish = work();
        return [this, connection, command, finish = std::move(finish)] {
            FinishSlowWork(connection, command, finish);
        };
    });
}

void GameServer::FinishSlowWork(ConnectionId connection, const std::string& command,
                                const CommandContext::Finish& finish) {
    ClientSession* session = _state.Players.Find(connection);
    if (session == nullptr || session->Closing) {
        return; // gone, or going, while the work ran: nobody to answer
    }
    session->Waiting = false;
    // The context shows an empty object as its request, so whatever the finishing step needs from
    // the original must be captured by the work.
    CommandContext context(_state, *session, command, _noRequest.Root());
    Run(context, finish);
    // A finishing step may defer again. The session then waits once more, and unless that work is
    // already done, HandleHeld returns at once and the messages stay held.
    if (CommandContext::SlowWork work = context.TakeDeferred()) {
        StartSlowWork(*session, command, std::move(work));
    }
    HandleHeld(connection);
}

void GameServer::HandleHeld(ConnectionId connection) {
    for (;;) {
        // Looked up afresh each time round, since handling a message may remove the session, close
        // it or make it wait.
        ClientSession* session = _state.Players.Find(connection);
        if (session == nullptr || session->Waiting || session->Closing || session->Held.empty()) {
            return;
        }
        // Taken off the queue before it is handled: work that finishes at once calls HandleHeld
        // again from inside Handle, and would otherwise handle the same message twice.
        const std::string text = std::move(session->Held.front());
        session->Held.pop_front();
        Handle(*session, text);
    }
}

void GameServer::Warn(ConnectionId connection, std::string_view kind, const std::string& detail) {
    _state.Warnings.Warn(connection, kind, Where(connection) + detail);
}

} // namespace TuvraServer
