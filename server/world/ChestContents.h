#pragma once

#include "network/responses/CraftResponses.h"
#include "server/world/WorldItem.h"

#include <optional>
#include <string_view>
#include <vector>

namespace TuvraServer {

// What a chest holds: some coins and one find, both chosen by the chest's id, so the same chest always
// holds the same things. A find is a resource (a herb, an ore) or an item of the bag (a potion), named
// by its `pid`; pictures are paths on the game's web site.
class ChestContents {
public:
    // Where an entry goes in the bag: a resource by its key, or an item of the catalog by its kind.
    struct BagPlace {
        std::string_view Key;
        bool IsItem = false;
    };

    // The resource coins are kept as in the bag.
    static constexpr std::string_view MoneyResource = "gold";

    static std::vector<TuvraClient::Network::Responses::ItemInfo> Of(const WorldItem& chest);
    // Where one of Of's entries goes in the bag; nothing for an entry no chest holds.
    static std::optional<BagPlace> PlaceOf(const TuvraClient::Network::Responses::ItemInfo& entry);
};

} // namespace TuvraServer
