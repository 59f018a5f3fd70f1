#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// Work started on a tree or rock; `tm`: its length in seconds.
struct StartCraftResponse : APIResponse {
    int tm = 0;
    std::optional<std::string> type;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("tm", &StartCraftResponse::tm),
                                                                Field("type", &StartCraftResponse::type)});
    }
};

// One thing taken: `money` above 0 marks a money entry; `cnt` the count.
struct ItemInfo {
    std::optional<std::string> pic;
    std::optional<std::string> pid;
    std::optional<std::string> name;
    int money = 0;
    int cnt = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("pic", &ItemInfo::pic), Field("pid", &ItemInfo::pid),
                          Field("name", &ItemInfo::name), Field("money", &ItemInfo::money),
                          Field("cnt", &ItemInfo::cnt)};
    }
};

// What was taken; a chest's `type` begins with "s".
struct GetItemResponse : APIResponse {
    std::optional<std::string> type;
    std::optional<std::vector<ItemInfo>> items;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("type", &GetItemResponse::type),
                                                                Field("items", &GetItemResponse::items)});
    }
};

} // namespace TuvraClient::Network::Responses
