#pragma once

#include "server/inventory/ItemCatalog.h"
#include "server/storage/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TuvraServer {

// One row of a player's bag: an item of a kind of the catalog, `Count` of them, worn in a place or not.
struct StoredItem {
    std::int64_t Id = 0;
    std::string Kind;
    std::int64_t Count = 1;
    std::optional<std::string> Worn; // the worn place; unset while in the bag

    bool operator==(const StoredItem&) const = default;
};

// A gathered resource and how many the player holds.
struct StoredResource {
    std::string Key;
    std::int64_t Count = 0;

    bool operator==(const StoredResource&) const = default;
};

// Every player's bag in the data folder's database: the items with the places they are worn in, and how
// many of each resource the player holds. Each change is one transaction, committed before the call
// returns. Whether a change is allowed (whose the item is to wear, which places it may take) is the
// caller's to decide; the store only keeps one item per worn place. Throws StoreError.
class InventoryStore {
public:
    // Opens (or creates) the database and brings its schema up to date.
    explicit InventoryStore(const std::filesystem::path& file);

    // Adds `count` (which may be negative) to what the player holds; a count never goes below 0.
    void AddResource(std::string_view login, std::string_view resource, std::int64_t count);
    std::int64_t Count(std::string_view login, std::string_view resource);
    // The resources the player holds any of, in the order they were first gathered.
    std::vector<StoredResource> Resources(std::string_view login);

    // Puts `count` (at least 1) items of `kind` in the bag and gives the row's id: a stackable kind adds
    // to the row the bag already has of it, any other kind makes one row per item (each can be worn
    // on its own); the id given is then the last one made.
    std::int64_t AddItem(std::string_view login, const ItemKind& kind, std::int64_t count = 1);
    // Takes `count` items off the row; the row goes once none is left. False, changing nothing, when
    // the player has no such row or fewer than `count` in it.
    bool RemoveItem(std::string_view login, std::int64_t id, std::int64_t count = 1);

    // The player's rows in the order they were made.
    std::vector<StoredItem> Items(std::string_view login);
    std::optional<StoredItem> Item(std::string_view login, std::int64_t id);
    // The item the player wears in `place`, if any.
    std::optional<StoredItem> WornIn(std::string_view login, std::string_view place);

    // Wears the item in `place`. False, changing nothing, when it is not the player's or the player
    // wears another item there; wearing it where it is worn already succeeds.
    bool Wear(std::string_view login, std::int64_t id, std::string_view place);
    // Puts the worn item back in the bag. False when it is not the player's or is not worn.
    bool Unwear(std::string_view login, std::int64_t id);

    // Puts the catalog's starter kit in the player's bag the first time it is asked for that player;
    // true when it did. A player who has used the kit up gets no second one.
    bool GiveStarterKit(std::string_view login, const ItemCatalog& catalog);

private:
    std::int64_t PutItems(std::string_view login, const ItemKind& kind, std::int64_t count);

    SqliteDatabase _database;
};

} // namespace TuvraServer
