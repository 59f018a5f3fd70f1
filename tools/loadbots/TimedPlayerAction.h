#pragma once

#include "network/requests/UserMessages.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace TuvraClient::Tools {

// The client's player action with one more member, `sent`: the sender's steady-clock time in
// microseconds. The server relays the body as it is, so the bot that receives it can tell how long the
// relay took (all bots run in one process and share the clock).
struct TimedPlayerActionBody : Network::Requests::UserMessages::PlayerActionBody {
    std::int64_t sent = 0;

    static constexpr auto Fields() {
        return std::tuple_cat(PlayerActionBody::Fields(),
                              std::tuple{Platform::Json::Field("sent", &TimedPlayerActionBody::sent)});
    }
};

struct TimedPlayerAction
    : Network::Requests::UserMessages::UserMessage<TimedPlayerAction, TimedPlayerActionBody> {};

// The relayed message as a receiving bot reads it; `sent` stays 0 when the body has none.
struct RelayedSendTime {
    std::int64_t sent = 0;

    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("sent", &RelayedSendTime::sent)};
    }
};

struct RelayedTimedAction {
    std::optional<RelayedSendTime> msg;

    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("msg", &RelayedTimedAction::msg)};
    }
};

} // namespace TuvraClient::Tools
