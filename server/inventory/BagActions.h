#pragma once

#include "server/accounts/Account.h"
#include "server/inventory/InventoryStore.h"
#include "server/inventory/ItemCatalog.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace TuvraServer {

// What a player may do with the items of the bag: wear one (in the left hand when it fits there), take
// it off, use it up. Each gives nothing when done, else the refusal the player reads. Throws StoreError.
class BagActions {
public:
    static constexpr std::string_view NotYours = "Это не ваша вещь";
    static constexpr std::string_view NotWearable = "Эту вещь нельзя надеть";
    static constexpr std::string_view NotForLeftHand = "Эту вещь нельзя взять в левую руку";
    static constexpr std::string_view PlaceTaken = "Это место уже занято";
    static constexpr std::string_view HandsTaken = "Двуручному оружию нужны обе руки";
    static constexpr std::string_view NotWorn = "Эта вещь не надета";
    static constexpr std::string_view NotUsable = "Эту вещь нельзя использовать";
    static constexpr std::string_view SpellKnown = "Вы уже знаете это заклинание";

    BagActions(InventoryStore& store, const ItemCatalog& catalog) : _store(store), _catalog(catalog) {}

    // Wears the item in its own place, or with `left` in the left hand. A worn item may move to the other
    // hand. A two-handed weapon needs the left hand empty, and keeps it empty while worn.
    std::optional<std::string_view> Wear(std::string_view login, std::int64_t id, bool left);
    std::optional<std::string_view> Unwear(std::string_view login, std::int64_t id);
    // Uses one of the item on the player: a potion restores health (up to `fullHealth`) and mana (up to
    // the catalog's full mana), a scroll teaches its spell. The item is used up; the caller keeps the
    // changed account.
    std::optional<std::string_view> Use(Account& player, std::int64_t id, double fullHealth);

private:
    // The player's item and its kind; none when it is not the player's or of no known kind.
    struct Held {
        StoredItem Item;
        const ItemKind* Kind = nullptr;
    };
    std::optional<Held> Find(std::string_view login, std::int64_t id);
    std::optional<std::string_view> HandsRefusal(std::string_view login, const Held& held,
                                                 std::string_view place);

    InventoryStore& _store;
    const ItemCatalog& _catalog;
};

} // namespace TuvraServer
