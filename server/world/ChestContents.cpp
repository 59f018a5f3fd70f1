#include "server/world/ChestContents.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::ItemInfo;

// A find: its id (and picture), its name, and where it goes in the bag.
struct Find {
    std::string_view Id;
    std::string_view Name;
    ChestContents::BagPlace Bag;
};

constexpr ChestContents::BagPlace Herb{"herb", false};
constexpr ChestContents::BagPlace Ore{"ore", false};

constexpr std::array Finds{Find{"herb_h0", "Фиалка", Herb},
                           Find{"herb_h1", "Тысячелистник", Herb},
                           Find{"herb_h2", "Календула", Herb},
                           Find{"ore_k1", "Железная руда", Ore},
                           Find{"ore_k2", "Медная руда", Ore},
                           Find{"ore_k3", "Золотая руда", Ore},
                           Find{"potion_health", "Зелье здоровья", {"potion_health", true}},
                           Find{"potion_mana", "Зелье маны", {"potion_mana", true}}};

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

std::optional<ChestContents::BagPlace> ChestContents::PlaceOf(const ItemInfo& entry) {
    if (entry.money > 0) {
        return BagPlace{MoneyResource, false};
    }
    for (const Find& find : Finds) {
        if (entry.pid == find.Id) {
            return find.Bag;
        }
    }
    return std::nullopt;
}

} // namespace TuvraServer
