#include "server/world/ChestContents.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::ItemInfo;

struct Find {
    std::string_view Id;
    std::string_view Name;
};

constexpr std::array Finds{Find{"herb_h0", "Фиалка"},     Find{"herb_h1", "Тысячелистник"},
                           Find{"herb_h2", "Календула"},  Find{"ore_k1", "Железная руда"},
                           Find{"ore_k2", "Медная руда"}, Find{"ore_k3", "Золотая руда"}};

// Where the web side serves the pictures, relative to the site's address.
constexpr std::string_view PictureFolder = "pics/";

} // namespace

std::vector<ItemInfo> ChestContents::Of(const WorldItem& chest) {
    const auto bits = static_cast<std::uint32_t>(chest.Id());
    // An iron chest ("s1") holds more than a wooden one.
    const int richness = chest.Type == "s1" ? 2 : 1;
    // Coins are a money entry: `money` is the amount (the count says the same).
    ItemInfo coins;
    coins.name = "Монеты";
    coins.pic = std::string(PictureFolder) + "coins";
    coins.cnt = richness * static_cast<int>(10 + bits % 41);
    coins.money = coins.cnt;
    const Find& find = Finds[(bits / 41) % Finds.size()];
    ItemInfo thing;
    thing.pid = std::string(find.Id);
    thing.pic = std::string(PictureFolder) + std::string(find.Id);
    thing.name = std::string(find.Name);
    thing.cnt = static_cast<int>(1 + (bits / 7) % 3);
    return {coins, thing};
}

} // namespace TuvraServer
