/*
 * Decides whether a player may wear, take off or use up an item, and carries it out. Each action
 * first looks the item up under the player's login, then checks its kind against the catalog, and
 * changes the store last, so a refusal leaves both the store and the account as they were.
 */
#include "server/inventory/BagActions.h"

#include <algorithm>

namespace TuvraServer {

std::optional<BagActions::Held> BagActions::Find(std::string_view login, std::int64_t id) {
    std::optional<StoredItem> item = _store.Item(login, id);
    if (!item) {
        return std::nullopt;
    }
    const ItemKind* kind = _catalog.Find(item->Kind);
    if (kind == nullptr) {
        return std::nullopt;
    }
    // The kind pointer leads into the catalog, not into the item, so moving the item out does not
    // disturb it.
    return Held{std::move(*item), kind};
}

// A two-handed weapon is worn only with the left hand empty; nothing goes in the left hand while a
// two-handed weapon is worn.
std::optional<std::string_view> BagActions::HandsRefusal(std::string_view login, const Held& held,
                                                         std::string_view place) {
    for (const StoredItem& worn : _store.Items(login)) {
        // The item itself is skipped, so one already worn does not stand in the way of its own
        // move to the other hand.
        if (!worn.Worn || worn.Id == held.Item.Id) {
            continue;
        }
        const ItemKind* kind = _catalog.Find(worn.Kind);
        // A worn item whose kind is not in the catalog counts as one-handed, yet in the left hand
        // it still blocks a two-handed weapon.
        const bool twoHandedWorn = kind != nullptr && kind->TwoHanded;
        if ((place == ItemCatalog::LeftHand && twoHandedWorn) ||
            (held.Kind->TwoHanded && *worn.Worn == ItemCatalog::LeftHand)) {
            return HandsTaken;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> BagActions::Wear(std::string_view login, std::int64_t id, bool left) {
    const std::optional<Held> held = Find(login, id);
    if (!held) {
        return NotYours;
    }
    if (!held->Kind->Wearable()) {
        return NotWearable;
    }
    if (left && !held->Kind->FitsLeftHand()) {
        return NotForLeftHand;
    }
    const std::string_view place = left ? ItemCatalog::LeftHand : std::string_view(held->Kind->Slot);
    // The hands are checked before the store is asked, because the store sees only whether this
    // one place is taken and knows nothing of two-handed weapons.
    if (const auto refusal = HandsRefusal(login, *held, place)) {
        return refusal;
    }
    if (!_store.Wear(login, id, place)) {
        return PlaceTaken;
    }
    return std::nullopt;
}

std::optional<std::string_view> BagActions::Unwear(std::string_view login, std::int64_t id) {
    // This lookup tells "not yours" from "not worn", which the store reports with the same false.
    // It does not ask for the kind, so an item the catalog no longer lists can still be taken off.
    if (!_store.Item(login, id)) {
        return NotYours;
    }
    if (!_store.Unwear(login, id)) {
        return NotWorn;
    }
    return std::nullopt;
}

std::optional<std::string_view> BagActions::Use(Account& player, std::int64_t id, double fullHealth) {
    const std::optional<Held> held = Find(player.Login, id);
    if (!held) {
        return NotYours;
    }
    const ItemKind& kind = *held->Kind;
    if (!kind.Usable()) {
        return NotUsable;
    }
    // A scroll for a known spell is turned down before it is removed, so it is not wasted.
    const bool known = kind.Teaches && std::find(player.Spells.begin(), player.Spells.end(), *kind.Teaches) !=
                                           player.Spells.end();
    if (known) {
        return SpellKnown;
    }
    // The item is removed before the account changes: if the store throws, the player has gained
    // nothing.
    if (!_store.RemoveItem(player.Login, id)) {
        return NotYours;
    }
    if (kind.Heal) {
        // The outer max keeps a potion from lowering health that is already above full. With full
        // at 100 and a heal of 30, 80 becomes 100 and 120 stays 120. Mana below follows the same
        // rule.
        player.Health = std::max(player.Health, std::min(fullHealth, player.Health + *kind.Heal));
    }
    if (kind.Mana) {
        player.Mana = std::max(player.Mana, std::min(_catalog.FullMana(), player.Mana + *kind.Mana));
    }
    if (kind.Teaches) {
        player.Spells.push_back(*kind.Teaches);
    }
    return std::nullopt;
}

} // namespace TuvraServer
