#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// `dhand` "1" for a two-handed item.
struct Item {
    std::optional<std::string> name;
    std::optional<std::string> pic;
    std::optional<std::string> desc;
    int type = 0;
    std::optional<std::string> dhand;
    int id = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("name", &Item::name),   Field("pic", &Item::pic),
                          Field("desc", &Item::desc),   Field("type", &Item::type),
                          Field("dhand", &Item::dhand), Field("id", &Item::id)};
    }
};

// Height, x, width, y and stacking order of a worn item's picture on the figure.
struct WearPoint {
    int h = 0;
    int x = 0;
    int w = 0;
    int y = 0;
    int z = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("h", &WearPoint::h), Field("x", &WearPoint::x), Field("w", &WearPoint::w),
                          Field("y", &WearPoint::y), Field("z", &WearPoint::z)};
    }
};

struct Wear {
    std::optional<std::string> name;
    std::optional<WearPoint> pos;
    std::optional<std::string> pic;
    int type = 0;
    std::optional<std::string> desc;
    int id = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("name", &Wear::name), Field("pos", &Wear::pos),   Field("pic", &Wear::pic),
                          Field("type", &Wear::type), Field("desc", &Wear::desc), Field("id", &Wear::id)};
    }
};

// The bag: `types` are the category names by index; the gathered resources under the key "bag" are
// not part of this record (read them raw from the message).
struct BagResponse : APIResponse {
    std::optional<std::string> hp;
    std::optional<std::string> mana;
    std::optional<std::vector<std::string>> types;
    std::optional<std::vector<Wear>> wear;
    std::optional<std::vector<Item>> items;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Field("hp", &BagResponse::hp), Field("mana", &BagResponse::mana),
                                         Field("types", &BagResponse::types),
                                         Field("wear", &BagResponse::wear),
                                         Field("items", &BagResponse::items)});
    }
};

} // namespace TuvraClient::Network::Responses
