#pragma once

#include "map/data/ItemId.h"

#include <cstdint>
#include <string>

namespace TuvraServer {

// One gatherable thing on a map: where it stands (world x and z), its type text (the first letter names
// the kind: "w" tree, "k" stone, "h" herb, "m" mushroom, "s" chest) and the id every client derives from
// its position. A taken item stays in its chunk's list, marked, until it comes back.
struct WorldItem {
    float X = 0.0f;
    float Z = 0.0f;
    std::string Type;
    bool Standing = true;

    // Worked out when asked: the server holds about a million items and rarely needs one's id.
    std::int32_t Id() const { return Environment::Map::ItemId(X, Z); }

    bool IsChest() const { return !Type.empty() && Type.front() == 's'; }
};

} // namespace TuvraServer
