#pragma once

#include "core/log/IAppLogger.h"
#include "tools/loadbots/LatencySamples.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network

namespace TuvraClient::Tools {

using BotClock = std::chrono::steady_clock;

// Where the bots connect: a loopback ws:// address and the server's XOR key.
struct ServerTarget {
    std::string Url;
    std::string Key;
};

// What one bot does once in the world. A zero period turns that activity off.
struct BotPlan {
    int Number = 1;
    std::chrono::microseconds MoveEvery{std::chrono::seconds(1)};
    std::chrono::microseconds PingEvery{std::chrono::seconds(5)};
    std::chrono::microseconds ChatEvery{std::chrono::seconds(30)};
    std::chrono::microseconds BadInputEvery{0};

    bool SendsBadInput() const { return BadInputEvery.count() > 0; }
};

// One ping: when it was sent and how long its answer took. Unanswered pings are closed off when the bot
// is measured, with the time waited so far.
struct PingRecord {
    BotClock::time_point Sent;
    std::chrono::microseconds RoundTrip{0};
};

// What a bot measured and counted, read once its crew has stopped.
struct BotFigures {
    std::vector<PingRecord> Pings;
    std::size_t UnansweredPings = 0;
    LatencySamples Relays;
    std::uint64_t MessagesSent = 0;
    std::uint64_t MessagesReceived = 0;
    std::uint64_t UnreadableMessages = 0;
    std::chrono::microseconds LoginTime{0};
};

// One scripted player on the client's own session: connects, logs in, enters the room, asks for the
// list, then walks (timed "upd" relays), pings, chats and, when its plan says so, sends bad input. It is
// driven by Tick from one crew thread; only the progress state is read from other threads.
class LoadBot {
public:
    enum class State { Connecting, LoggingIn, Playing, Refused, Lost };

    LoadBot(BotPlan plan, const ServerTarget& target, Services::IAppLogger& logger);
    LoadBot(const LoadBot&) = delete;
    LoadBot& operator=(const LoadBot&) = delete;
    ~LoadBot();

    void Connect();
    // Delivers what arrived and does whatever is due at `now`.
    void Tick(BotClock::time_point now);
    // From any thread: relays sent at `from` or later are measured, none before this is called. Pings
    // are sorted by their send time when the figures are added up.
    void MeasureFrom(BotClock::time_point from) { _measureFrom.store(from.time_since_epoch().count()); }
    // From any thread: the bot sends one more ping at its next tick, and is caught up once that is
    // answered. The answer comes after everything the server queued for the bot before it, so a crew
    // that is caught up has no backlog left from its logins.
    void RequestCatchUp() { _catchUpWanted.store(true); }
    // True once the catch-up ping is answered, and for a bot that is out of the game.
    bool CaughtUp() const;
    // From any thread: no further walking, pings, chat or bad input; answers are still read.
    void StopActing() { _acting.store(false); }
    // Ends the measuring: pings still unanswered are recorded with the time waited, and a close that
    // follows no longer counts as a lost connection.
    const BotFigures& Finish(BotClock::time_point now);

    State CurrentState() const { return _state.load(); }
    const BotPlan& Plan() const { return _plan; }
    // The server's reason when the login was refused, or the close code when the connection was lost.
    const std::string& Trouble() const { return _trouble; }

private:
    void OnMessage(const Network::IncomingMessage& message);
    void OnLoginAnswer(const Network::IncomingMessage& message);
    void OnPingAnswer();
    void OnRelayed(const Network::IncomingMessage& message);
    void Act(BotClock::time_point now);
    void SendLogin(BotClock::time_point now);
    void SendMove(BotClock::time_point now);
    void SendPing(BotClock::time_point now);
    void SendChat();
    void SendBadInput();
    void Send(const std::string& text);
    void Lose(std::string why);
    BotClock::time_point FirstDue(BotClock::time_point now, std::chrono::microseconds period);

    BotPlan _plan;
    std::unique_ptr<Network::SessionController> _session;
    std::atomic<State> _state{State::Connecting};
    std::atomic<bool> _acting{true};
    std::atomic<bool> _open{false};
    std::atomic<bool> _finished{false};
    std::atomic<bool> _closedByPeer{false};
    std::atomic<int> _closeCode{0};
    // Nothing is measured until the scenario says from when.
    std::atomic<BotClock::rep> _measureFrom{std::numeric_limits<BotClock::rep>::max()};
    std::atomic<bool> _catchUpWanted{false};
    std::atomic<bool> _caughtUp{false};
    std::size_t _pingsSent = 0;
    std::size_t _pingsAnswered = 0;
    std::size_t _catchUpPing = 0; // the number of the catch-up ping, 0 when none was asked for
    std::mt19937 _random;
    std::string _trouble;
    int _map = 0;
    BotClock::time_point _loginSent{};
    BotClock::time_point _nextMove{}, _nextPing{}, _nextChat{}, _nextBadInput{};
    std::size_t _moves = 0;
    std::size_t _chats = 0;
    std::size_t _badInputs = 0;
    std::deque<BotClock::time_point> _pendingPings;
    BotFigures _figures;
};

} // namespace TuvraClient::Tools
