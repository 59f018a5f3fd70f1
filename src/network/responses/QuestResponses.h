#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// `replies`: answer rows, element 0 the index sent back in AtReplyRequest::idx, element 1 the text.
// `description` may hold one picture tag.
struct Quest {
    std::optional<std::string> header;
    std::optional<std::string> description;
    std::optional<std::vector<std::vector<std::string>>> replies;
    std::optional<std::string> nick;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("header", &Quest::header), Field("description", &Quest::description),
                          Field("replies", &Quest::replies), Field("nick", &Quest::nick)};
    }
};

struct AtQuestResponse : APIResponse {
    std::optional<Quest> quest;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("quest", &AtQuestResponse::quest)});
    }
};

} // namespace TuvraClient::Network::Responses
