/*
 * Plays one bot as a small state machine: connecting, logging in, playing, and the two end states
 * refused and lost. Each Tick first lets the session deliver its messages, whose handlers change
 * the state and figures, and then sends the login, a catch-up ping or whatever is due. Connection
 * handlers only set atomics that the next Tick acts on. The other members have no lock, so the
 * figures are to be finished once ticking has stopped.
 */
#include "tools/loadbots/LoadBot.h"

#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/responses/AuthResponse.h"
#include "network/session/SessionController.h"
#include "platform/json/JsonError.h"
#include "platform/net/WebSocketClient.h"
#include "tools/loadbots/BadInput.h"
#include "tools/loadbots/BotAccounts.h"
#include "tools/loadbots/TimedPlayerAction.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace TuvraClient::Tools {
namespace {

using namespace std::chrono;

// The version the server accepts by default.
constexpr const char* ClientVersion = "0.1057";
// Microseconds on the steady clock, which has no relation to the time of day. Stamps can be
// compared between bots only because they run on the same machine.
std::int64_t Stamp(BotClock::time_point at) {
    return duration_cast<microseconds>(at.time_since_epoch()).count();
}

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::vector<std::string> PointOnCircle(int botNumber, std::size_t step) {
    // Height is fixed at 0.00. Bot 1 at step 0 gives 25.00, 0.00, 5.00.
    const std::array<double, 3> point = BotAccounts::WalkPoint(botNumber, step);
    return {Decimal(point[0]), "0.00", Decimal(point[2])};
}

} // namespace

LoadBot::LoadBot(BotPlan plan, const ServerTarget& target, Services::IAppLogger& logger)
    : _plan(plan), _random(static_cast<std::mt19937::result_type>(plan.Number)) {
    // The close handler is attached before the client is moved into the session, which owns it
    // from then on.
    auto client = std::make_unique<Platform::Net::WebSocketClient>(target.Url);
    client->OnClose.Subscribe([this](std::uint16_t code, const std::string&) {
        if (!_finished.load()) {
            // The code is stored before the flag, so a Tick that sees the flag also sees the right
            // code.
            _closeCode.store(code);
            _closedByPeer.store(true);
        }
    });
    _session = std::make_unique<Network::SessionController>(std::move(client), target.Key, logger);
    _session->Connected.Subscribe([this] { _open.store(true); });
    _session->MessageReceived.Subscribe(
        [this](const Network::IncomingMessage& message) { OnMessage(message); });
    _session->ConnectionError.Subscribe([this](const std::string& why) { Lose("send failed: " + why); });
}

// The session goes first, while every member its io thread's handlers touch is still alive.
LoadBot::~LoadBot() {
    // Set first, so the close caused by the teardown is not taken for a lost connection.
    _finished.store(true);
    _session->Dispose();
    _session.reset();
}

void LoadBot::Connect() {
    _session->Connect();
}

void LoadBot::Tick(BotClock::time_point now) {
    // Runs before the checks below: messages that arrived ahead of a close are still handled, and
    // the state read next already reflects a login answer delivered here.
    _session->Tick();
    const State state = _state.load();
    // A refused bot returns before the close check, so the server hanging up afterwards does not
    // turn Refused into Lost.
    if (state == State::Refused || state == State::Lost) {
        return;
    }
    if (_closedByPeer.load()) {
        Lose("connection closed with code " + std::to_string(_closeCode.load()));
        return;
    }
    if (state == State::Connecting && _open.load()) {
        // Happens once, because it moves the state on to LoggingIn.
        SendLogin(now);
    } else if (state == State::Playing) {
        // Taken only while playing, so a request made during the login waits until then. It is
        // independent of _acting and so works after StopActing too.
        if (_catchUpWanted.exchange(false)) {
            SendPing(now);
            // SendPing has just counted this ping, so the total is its number: after two regular
            // pings it is 3.
            _catchUpPing = _pingsSent;
        }
        if (_acting.load()) {
            Act(now);
        }
    }
}

// Bots that are out count as caught up, or the crew's Behind would never reach zero.
bool LoadBot::CaughtUp() const {
    const State state = _state.load();
    return _caughtUp.load() || state == State::Refused || state == State::Lost;
}

const BotFigures& LoadBot::Finish(BotClock::time_point now) {
    _finished.store(true);
    for (const BotClock::time_point sent : _pendingPings) {
        // A ping sent 2 s ago is recorded as 2 s. Leaving it out would make a stalled server look
        // faster than it is. Clearing the queue below keeps a second call from recording it again.
        _figures.Pings.push_back({sent, duration_cast<microseconds>(now - sent)});
        ++_figures.UnansweredPings;
    }
    _pendingPings.clear();
    return _figures;
}

void LoadBot::Lose(std::string why) {
    // The first reason is kept; later failures of the same connection add nothing.
    if (_state.load() == State::Lost || _finished.load()) {
        return;
    }
    // Written before the state, so a thread that sees Lost can read the text. A refused login does
    // the same.
    _trouble = std::move(why);
    _state.store(State::Lost);
}

void LoadBot::OnMessage(const Network::IncomingMessage& message) {
    // Counted before parsing, so unreadable messages are in this total as well.
    ++_figures.MessagesReceived;
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (envelope.a == "auth") {
            OnLoginAnswer(message);
        } else if (envelope.a == "ping") {
            OnPingAnswer();
        } else if (!envelope.a && envelope.cmd == "msg" && envelope.fid) {
            OnRelayed(message);
        }
    } catch (const Platform::Json::JsonError&) {
        // Also catches bodies the handlers below cannot read; one bad message is counted and the
        // bot plays on.
        ++_figures.UnreadableMessages;
    }
}

void LoadBot::OnLoginAnswer(const Network::IncomingMessage& message) {
    // Only the first answer counts, so a repeated one cannot restart the schedule.
    if (_state.load() != State::LoggingIn) {
        return;
    }
    const auto answer = message.Read<Network::Responses::AuthResponse>();
    if (!answer.Success()) {
        _trouble = answer.err.value_or("login refused");
        _state.store(State::Refused);
        return;
    }
    _figures.LoginTime = duration_cast<microseconds>(BotClock::now() - _loginSent);
    if (answer.pos && !answer.pos->empty()) {
        // The first element of the position is the map, sent back with each move. Text that is no
        // number gives 0, as does a missing position.
        _map = std::atoi(answer.pos->front().c_str());
    }
    Send(Network::Requests::SetRoomRequest().ToString());
    Send(Network::Requests::ListRequest().ToString());
    const BotClock::time_point now = BotClock::now();
    _nextMove = FirstDue(now, _plan.MoveEvery);
    _nextPing = FirstDue(now, _plan.PingEvery);
    _nextChat = FirstDue(now, _plan.ChatEvery);
    _nextBadInput = FirstDue(now, _plan.BadInputEvery);
    _state.store(State::Playing);
}

void LoadBot::OnPingAnswer() {
    // An answer with nothing pending is ignored, for instance one that arrives after Finish has
    // emptied the queue.
    if (_pendingPings.empty()) {
        return;
    }
    // Answers carry no number here, so each is matched to the oldest open ping; this holds only
    // while the server answers in order.
    const BotClock::time_point sent = _pendingPings.front();
    _pendingPings.pop_front();
    // Counting starts at 1, so a _catchUpPing of 0 never matches.
    if (++_pingsAnswered == _catchUpPing) {
        _caughtUp.store(true);
    }
    _figures.Pings.push_back({sent, duration_cast<microseconds>(BotClock::now() - sent)});
}

void LoadBot::OnRelayed(const Network::IncomingMessage& message) {
    std::optional<std::string> act;
    if (!message.GetMessageResponseType(act) || act != "upd") {
        return;
    }
    const auto relayed = message.Read<RelayedTimedAction>();
    // Converts clock ticks to the unit of the stamps. The initial maximum lies beyond any real
    // stamp, so nothing is measured until MeasureFrom.
    const auto from = duration_cast<microseconds>(BotClock::duration(_measureFrom.load())).count();
    if (relayed.msg && relayed.msg->sent > 0 && relayed.msg->sent >= from) {
        // Runs from the sender's tick to this bot's handling of the message, so the wait for this
        // bot's own tick is included.
        _figures.Relays.Add(microseconds(Stamp(BotClock::now()) - relayed.msg->sent));
    }
}

// Each activity starts at a random point of its first period, so the bots of one crew do not all send
// in the same millisecond.
BotClock::time_point LoadBot::FirstDue(BotClock::time_point now, microseconds period) {
    if (period.count() <= 0) {
        // Never reached by the clock, which is how a zero period switches an activity off.
        return BotClock::time_point::max();
    }
    // Both ends are included: a period of 1 s gives 0 to 999999 microseconds.
    std::uniform_int_distribution<std::int64_t> offset(0, period.count() - 1);
    return now + microseconds(offset(_random));
}

// A bot that fell behind (a slow frame) catches up by one send, not by a burst.
void LoadBot::Act(BotClock::time_point now) {
    const auto due = [now](BotClock::time_point& next, microseconds period) {
        if (now < next) {
            return false;
        }
        // With next at 10.0 s and a period of 1 s, a tick at 10.2 s sets 11.0 s and keeps the
        // rhythm. A tick at 13.5 s sets 13.5 s, so the following tick sends once more and the
        // other missed sends are dropped. A switched-off activity returns above, so its maximum is
        // never added to.
        next = std::max(next + period, now);
        return true;
    };
    if (due(_nextMove, _plan.MoveEvery)) {
        SendMove(now);
    }
    if (due(_nextPing, _plan.PingEvery)) {
        SendPing(now);
    }
    if (due(_nextChat, _plan.ChatEvery)) {
        SendChat();
    }
    if (due(_nextBadInput, _plan.BadInputEvery)) {
        SendBadInput();
    }
}

void LoadBot::SendLogin(BotClock::time_point now) {
    Network::Requests::AuthRequest request;
    request.login = BotAccounts::Login(_plan.Number);
    request.pwd = BotAccounts::Password();
    request.client = "android";
    request.version = ClientVersion;
    _loginSent = now;
    // Set before sending, so if the send fails at once the Lost state is not overwritten.
    _state.store(State::LoggingIn);
    Send(request.ToString());
}

void LoadBot::SendMove(BotClock::time_point now) {
    TimedPlayerAction action;
    action.msg->coords = PointOnCircle(_plan.Number, _moves);
    // The target is the next step, where the following move starts, so the moves join into one
    // path.
    action.msg->target = PointOnCircle(_plan.Number, _moves + 1);
    action.msg->map = _map;
    action.msg->sent = Stamp(now);
    ++_moves;
    Send(action.ToString());
}

void LoadBot::SendPing(BotClock::time_point now) {
    _pendingPings.push_back(now);
    ++_pingsSent;
    Send(Network::Requests::PingRequest().ToString());
}

void LoadBot::SendChat() {
    Network::Requests::ChatMessageRequest request;
    // Cyrillic text puts multi-byte UTF-8 through the relay.
    request.msg = "Привет от " + BotAccounts::Login(_plan.Number) + ", шаг " + std::to_string(_chats++);
    Send(request.ToString());
}

void LoadBot::SendBadInput() {
    // The counter may grow without limit, as At wraps it.
    Send(BadInput::At(_badInputs++));
}

void LoadBot::Send(const std::string& text) {
    // Every message of the bot goes through here, login and bad input included, so the count is of
    // sends attempted.
    ++_figures.MessagesSent;
    _session->SendMsg(text);
}

} // namespace TuvraClient::Tools
