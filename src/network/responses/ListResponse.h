#pragma once

#include "network/APIResponse.h"
#include "network/responses/RowSequence.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Responses {

// One player row of seven texts (JSON numbers in it read as their decimal text). The numbers are decimal
// integers with an optional sign and white space around them. A character is male when `male` is 0.
struct UserRow {
    std::string uid;
    std::string name;
    int lvl = 0;
    int race = 0;
    int acclvl = 0;
    int male = 0;
    std::string platform;

    static UserRow FromNode(const Platform::Json::Node& row);
    Platform::Json::Node ToNode() const;

    bool operator==(const UserRow&) const = default;
};

// One chat row of at least seven texts. `toid` is "0" for a message to everybody.
struct ChatRow {
    std::string id;
    std::string time;
    std::string message;
    std::string fromid;
    std::string fromnick;
    std::string toid;
    std::string tonick;

    bool IsPublic() const { return toid == "0"; }

    static ChatRow FromNode(const Platform::Json::Node& row);
    Platform::Json::Node ToNode() const;

    bool operator==(const ChatRow&) const = default;
};

using UserRows = RowSequence<UserRow>;
using ChatRows = RowSequence<ChatRow>;

// The players on the map (`ulist`) and the recent chat (`mlist`).
struct ListResponse : APIResponse {
    RawRows ulist;
    RawRows mlist;

    UserRows Users() const& { return UserRows(ulist, "ulist", &UserRow::FromNode); }
    UserRows Users() && = delete;
    ChatRows Messages() const& { return ChatRows(mlist, "mlist", &ChatRow::FromNode); }
    ChatRows Messages() && = delete;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("ulist", &ListResponse::ulist),
                                                                Field("mlist", &ListResponse::mlist)});
    }
};

} // namespace TuvraClient::Network::Responses
