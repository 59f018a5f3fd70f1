#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Responses {

// A plain chat message: `msg` is its text.
struct ChatMessage {
    std::optional<std::string> msg;

    static constexpr auto Fields() { return std::tuple{Platform::Json::Field("msg", &ChatMessage::msg)}; }
};

// The `msg` record of a relayed user message, seen only for its kind.
struct ChatMessageObject {
    std::optional<std::string> act;

    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("act", &ChatMessageObject::act)};
    }
};

// A message whose `msg` is a record (a relayed user message).
struct ChatMessageWithObject : APIResponse {
    std::optional<ChatMessageObject> msg;

    static constexpr auto Fields() {
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Platform::Json::Field("msg", &ChatMessageWithObject::msg)});
    }
};

} // namespace TuvraClient::Network::Responses
