/*
 * Carries messages between the transport's io thread and the one thread that runs the game. An
 * incoming message passes the flood check and is unscrambled on the io thread, then waits in the
 * task queue as a closure; the loop in Run alternates between due timers and queued tasks. Replies
 * are scrambled on the caller's thread and handed to the transport. Member order matters, because
 * it decides what still exists while threads are being joined.
 */
#include "server/host/ServerHost.h"

#include "platform/common/Log.h"
#include "platform/common/Utf8.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>
#include <vector>

namespace TuvraServer {

// `_options` is the first member, so the others are built from it and not from the parameter,
// which has been moved from by then.
ServerHost::ServerHost(AccountStore& accounts, ChatHistory& chat, const IServerClock& clock, Options options)
    : _options(std::move(options)), _scrambler(_options.Key), _chat(chat),
      _workers(_options.LoginWorkers,
               [this](IWorkRunner::Continuation finish) {
                   PostToGame("finished login check", std::move(finish));
               }),
      _game(accounts, chat, *this, clock, _options.Settings, _workers), _clock(clock),
      _floods(_options.MessagesPerSecond), _transport(TransportOptions(_options)) {
    _chat.SaveWith([this](const std::filesystem::path& file, std::string text, std::filesystem::perms mode) {
        _writes.Write(file, std::move(text), mode);
    });
    Subscribe();
}

// Stopping the queue makes it drop answers from login checks still in progress, whose workers are
// joined only later. The chat outlives this object, so it must give up the callback that captures
// `this`. Text already handed to `_writes` is written by that member's own destructor.
ServerHost::~ServerHost() {
    _transport.Stop();
    _tasks.Stop();
    _chat.SaveWith(nullptr);
}

Platform::Net::WebSocketServer::Options ServerHost::TransportOptions(const Options& options) {
    Platform::Net::WebSocketServer::Options transport;
    transport.Address = options.Address;
    transport.Port = options.Port;
    transport.CertificateFile = options.CertificateFile;
    transport.PrivateKeyFile = options.PrivateKeyFile;
    transport.MaxMessageBytes = options.MaxMessageBytes;
    transport.MaxQueuedBytes = options.MaxQueuedBytes;
    transport.Http = options.Http;
    transport.HttpClock = options.HttpClock;
    return transport;
}

void ServerHost::Subscribe() {
    // The transport is stopped (its io thread joined) before this object goes, so plain subscriptions
    // that capture `this` are safe.
    _transport.OnConnect.Subscribe([this](ConnectionId connection, const std::string& address) {
        PostToGame("connect", [this, connection, address] { _game.OnConnect(connection, address); });
    });
    _transport.OnMessage.Subscribe(
        [this](ConnectionId connection, std::span<const std::uint8_t> bytes) { Receive(connection, bytes); });
    _transport.OnDisconnect.Subscribe([this](ConnectionId connection) {
        // Done here and not in the posted task, because the counts belong to the io thread.
        _floods.Forget(connection);
        PostToGame("disconnect", [this, connection] { _game.OnDisconnect(connection); });
    });
}

void ServerHost::Receive(ConnectionId connection, std::span<const std::uint8_t> bytes) {
    // Checked before unscrambling, so a dropped message costs neither a copy nor a task. The clock
    // is read on this thread and also on the game's, so it must allow both.
    switch (_floods.Admit(connection, _clock.Now())) {
    case FloodGuard::Verdict::Pass:
        // The span does not own its bytes and the task runs later, so the closure carries its own
        // string.
        PostToGame("message", [this, connection, text = Unscramble(_scrambler, bytes)] {
            _game.OnMessage(connection, text);
        });
        break;
    case FloodGuard::Verdict::FirstExcess:
        PostToGame("flood", [this, connection] { _game.OnFlood(connection); });
        break;
    case FloodGuard::Verdict::Drop:
        break;
    }
}

// The try sits inside the queued closure, so it covers the task when it runs on the game's thread;
// `what` names the work in the log line.
void ServerHost::PostToGame(std::string what, TaskQueue::Task task) {
    _tasks.Post([what = std::move(what), task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& error) {
            Platform::Log::Error("server: handling a " + what + " failed: " + error.what());
        }
    });
}

// XOR undoes itself, so the same call serves both directions. The UTF-8 repair must come after it,
// since scrambled bytes are not meaningful text.
std::string ServerHost::Unscramble(const TuvraClient::Network::XorScrambler& scrambler,
                                   std::span<const std::uint8_t> bytes) {
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    scrambler.ApplyInPlace(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    return Platform::ToValidUtf8(text);
}

// The transport comes last, so the workers and the writer are running before the first client can
// connect.
void ServerHost::Start() {
    _workers.Start();
    _writes.Start();
    _transport.Start();
}

std::uint16_t ServerHost::Port() const {
    return _transport.Port();
}

std::string ServerHost::Url() const {
    const bool secure = !_options.CertificateFile.empty();
    const bool ipv6 = _options.Address.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + _options.Address + "]" : _options.Address;
    return std::string(secure ? "wss://" : "ws://") + host + ":" + std::to_string(Port()) + "/";
}

// The wait is worked out anew each round, because a task or timer may have changed which time
// comes next.
void ServerHost::Run() {
    do {
        RunTimers();
    } while (_tasks.RunFor(UntilNextTimer()));
}

void ServerHost::RunTimers() {
    try {
        _game.OnTimers();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("server: timed work failed: ") + error.what());
    }
}

std::chrono::milliseconds ServerHost::UntilNextTimer() const {
    // Without a timer the loop still wakes now and then; that costs nothing and bounds any clock jump.
    constexpr std::chrono::milliseconds Longest = std::chrono::minutes(1);
    const std::optional<std::chrono::system_clock::time_point> next = _game.NextTimer();
    if (!next) {
        return Longest;
    }
    // Rounded up, so the loop never wakes just before the time and spins.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - _clock.Now());
    // A time already past gives 0, so RunFor does not wait and the timers run next round; one 90
    // seconds away gives 60 seconds, and 0.4 ms was rounded up to 1 ms.
    return std::clamp(wait, std::chrono::milliseconds(0), Longest);
}

// Ends only the loop; the transport keeps running until the destructor.
void ServerHost::Stop() {
    _tasks.Stop();
}

void ServerHost::Send(ConnectionId connection, std::string_view json) {
    _transport.Send(connection, Scramble(json));
}

void ServerHost::SendToMany(std::span<const ConnectionId> connections, std::string_view json) {
    _transport.SendToMany(connections, Scramble(json));
}

std::vector<std::uint8_t> ServerHost::Scramble(std::string_view json) const {
    std::vector<std::uint8_t> bytes(json.begin(), json.end());
    _scrambler.ApplyInPlace(bytes);
    return bytes;
}

void ServerHost::Close(ConnectionId connection) {
    _transport.Close(connection);
}

} // namespace TuvraServer
