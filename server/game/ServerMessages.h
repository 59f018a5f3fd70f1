#pragma once

#include "network/APIResponse.h"
#include "platform/json/Node.h"
#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraServer {

// Messages only the server writes: the envelope followed by a `msg` the client records read on their own.

// A chat notice: `cmd` "msg" with the text of the line in `msg`.
struct ChatNotice : TuvraClient::Network::APIResponse {
    std::optional<std::string> msg;

    static constexpr auto Fields() {
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Platform::Json::Field("msg", &ChatNotice::msg)});
    }
};

// A user message passed on to the other players: `cmd` "msg", `fid` the sender, and the sender's `msg`
// record exactly as it came, whatever kind it is.
struct RelayedUserMessage : TuvraClient::Network::APIResponse {
    std::optional<Platform::Json::Node> msg;

    static constexpr auto Fields() {
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Platform::Json::Field("msg", &RelayedUserMessage::msg)});
    }
};

} // namespace TuvraServer
