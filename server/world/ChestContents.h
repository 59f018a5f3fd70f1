#pragma once

#include "network/responses/CraftResponses.h"
#include "server/world/WorldItem.h"

#include <vector>

namespace TuvraServer {

// What a chest holds: some coins and one find, both chosen by the chest's id, so the same chest always
// holds the same things.
class ChestContents {
public:
    static std::vector<TuvraClient::Network::Responses::ItemInfo> Of(const WorldItem& chest);
};

} // namespace TuvraServer
