#pragma once

#include "network/responses/MagicResponse.h"
#include "server/accounts/Account.h"
#include "server/battle/Battle.h"
#include "server/inventory/InventoryStore.h"
#include "server/inventory/ItemCatalog.h"
#include "server/magic/SpellCatalog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// What a player may cast or use now, as the "magic" answer lists it: the abilities and knight
// abilities, the potions and scrolls in the bag, and the spells of both books the player knows. An entry
// can be used (`canuse` 1) where it may be cast (in a battle or out of one), with the mana it costs and
// while casts are left in the battle.
class MagicList {
public:
    struct Caster {
        const Account& Player;
        // The battle the player fights in, if any.
        const Battle* InBattle = nullptr;
        // The player's bag.
        std::vector<StoredItem> Items;
    };

    static TuvraClient::Network::Responses::MagicResponse For(const SpellCatalog& spells,
                                                              const ItemCatalog& items, const Caster& caster);
    // Why `spell` cannot be cast now, or nothing when it can.
    static std::optional<std::string> Refusal(const SpellKind& spell, const Caster& caster);
    // Casts left in the battle, -1 without a limit (or out of a battle, the casts a battle allows).
    static int CastsLeft(const SpellKind& spell, const Caster& caster);

    // A battle-magic entry is used like an item, by an id that can never be a bag item's number: "bm" and
    // the spell's pid.
    static std::string BattleMagicItemId(std::string_view pid);
    // The pid behind a battle-magic entry's id, or nothing for any other id.
    static std::optional<std::string_view> PidOfBattleMagicItem(std::string_view itemId);
};

} // namespace TuvraServer
