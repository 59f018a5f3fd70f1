#pragma once

#include "network/responses/CraftResponses.h"
#include "server/world/WorldItem.h"

#include <vector>

namespace TuvraServer {

// What a chest holds: some coins and one find, both chosen by the chest's id, so the same chest always
// holds the same things. A find's `pid` is the resource it is kept as in the bag; pictures are paths on
// the game's web site.
class ChestContents {
public:
    // The resource key money is kept under in the bag.
    static constexpr std::string_view MoneyResource = "money";

    static std::vector<TuvraClient::Network::Responses::ItemInfo> Of(const WorldItem& chest);
};

} // namespace TuvraServer
