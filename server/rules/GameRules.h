#pragma once

#include "server/battle/BattleRules.h"
#include "server/inventory/ItemCatalog.h"
#include "server/magic/SpellCatalog.h"
#include "server/quests/QuestBook.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// How long working one tree or stone takes and how close the player must be to start.
struct GatheringRules {
    // Seconds by item type ("w2"); types not listed take the seconds of their kind letter ("w"). A kind
    // missing from both cannot be worked.
    std::map<std::string, int, std::less<>> Seconds;
    // The player's last move must have been going to within this distance of the item.
    float Reach = 3.0f;

    // The seconds for the type, or nothing when it cannot be worked.
    std::optional<int> SecondsFor(std::string_view type) const;
};

// What a scan finds: trees and stones within Radius of the player and within HalfAngle degrees either
// side of the heading.
struct ScanRules {
    int Seconds = 3;
    float Radius = 30.0f;
    float HalfAngle = 45.0f;
};

// The running limit sent at login to players whose account sets none.
struct MovementRules {
    double MaxRunSeconds = 30.0;
    double WalkSeconds = 10.0;
};

struct HealingRules {
    // Accounts of at least this level may heal.
    int MinAccountLevel = 8;
    double Health = 100.0;
};

struct ShipBerth {
    int Id = 0;
    float X = 0.0f;
    float Z = 0.0f;
    // Where a player who leaves the ship stands: the quay beside it.
    float LandingX = 0.0f;
    float LandingZ = 0.0f;
};

struct ShipRules {
    // Ships lie on this map only.
    int Map = 0;
    float BoardingRadius = 60.0f;
    std::vector<ShipBerth> Ships;

    const ShipBerth* Find(int id) const;
};

// The game's tunable rules, read from the data files at start.
struct GameRules {
    GatheringRules Gathering;
    ScanRules Scan;
    MovementRules Movement;
    HealingRules Healing;
    ShipRules Ships;
    BattleRules Battle;
    ItemCatalog Items;
    SpellCatalog Spells;
    // The academy's quest; empty: the academy has nothing to say.
    QuestBook Quests;
};

} // namespace TuvraServer
