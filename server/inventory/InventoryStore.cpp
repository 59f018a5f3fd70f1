/*
 * Keeps the players' items and resources in SQLite tables, with each row tied to a login. Reads
 * prepare a query, bind the login and copy the rows out. Changes of several steps run inside a
 * transaction, and a return before Commit leaves the data as it was; single-statement changes need
 * none of their own. Items move between bag and figure by the worn column alone, which is NULL
 * while the item is in the bag.
 */
#include "server/inventory/InventoryStore.h"

#include "server/storage/StoreSchema.h"

#include <stdexcept>

namespace TuvraServer {

namespace {

// ReadItem takes the columns by number, so their order here and there must change together. The
// space at the end separates the WHERE that callers append.
constexpr std::string_view ItemColumns = "SELECT id, kind, count, worn FROM items ";

StoredItem ReadItem(const SqliteStatement& statement) {
    StoredItem item;
    item.Id = statement.Integer(0);
    item.Kind = statement.Text(1);
    item.Count = statement.Integer(2);
    const std::string worn = statement.Text(3);
    // An empty text leaves Worn unset, so callers can tell a worn item by the optional alone.
    if (!worn.empty()) {
        item.Worn = worn;
    }
    return item;
}

std::optional<StoredItem> FirstItem(SqliteStatement& statement) {
    if (!statement.Step()) {
        return std::nullopt;
    }
    return ReadItem(statement);
}

} // namespace

InventoryStore::InventoryStore(const std::filesystem::path& file) : _database(file) {
    // The schema is upgraded before any other statement is prepared, since the queries below rely
    // on its tables and columns.
    StoreSchema::Upgrade(_database, file);
}

void InventoryStore::AddResource(std::string_view login, std::string_view resource, std::int64_t count) {
    // In the update, count is the value already stored: 5 with -8 added gives max(-3, 0) = 0. A
    // first row made with a negative count also starts at 0.
    SqliteStatement statement =
        _database.Prepare("INSERT INTO inventory (login, resource, count) VALUES (?1, ?2, max(?3, 0)) "
                          "ON CONFLICT (login, resource) DO UPDATE SET count = max(count + ?3, 0)");
    statement.Bind(1, login).Bind(2, resource).Bind(3, count);
    statement.Run();
}

std::int64_t InventoryStore::Count(std::string_view login, std::string_view resource) {
    SqliteStatement statement =
        _database.Prepare("SELECT count FROM inventory WHERE login = ? AND resource = ?");
    statement.Bind(1, login).Bind(2, resource);
    // No row means the player never gathered any, which reads the same as a count of 0.
    return statement.Step() ? statement.Integer(0) : 0;
}

std::vector<StoredResource> InventoryStore::Resources(std::string_view login) {
    // An existing row is updated in place by AddResource, so a resource that drops to 0 and is
    // gathered again returns to its old position in this order.
    SqliteStatement statement = _database.Prepare(
        "SELECT resource, count FROM inventory WHERE login = ? AND count > 0 ORDER BY rowid");
    statement.Bind(1, login);
    std::vector<StoredResource> resources;
    while (statement.Step()) {
        resources.push_back(StoredResource{statement.Text(0), statement.Integer(1)});
    }
    return resources;
}

std::int64_t InventoryStore::AddItem(std::string_view login, const ItemKind& kind, std::int64_t count) {
    if (count < 1) {
        throw std::invalid_argument("AddItem: a count below 1");
    }
    SqliteTransaction transaction(_database);
    const std::int64_t id = PutItems(login, kind, count);
    transaction.Commit();
    return id;
}

// Inside the caller's transaction.
std::int64_t InventoryStore::PutItems(std::string_view login, const ItemKind& kind, std::int64_t count) {
    // Only a row not being worn is added to, so a worn item's count does not grow. When no such
    // row exists, the insert below makes one.
    if (kind.Stackable) {
        SqliteStatement stack = _database.Prepare(
            "UPDATE items SET count = count + ? WHERE login = ? AND kind = ? AND worn IS NULL "
            "RETURNING id");
        stack.Bind(1, count).Bind(2, login).Bind(3, kind.Key);
        if (stack.Step()) {
            const std::int64_t id = stack.Integer(0);
            // The RETURNING statement is still in progress after one step, and SQLite will not
            // commit while a writing statement is unfinished.
            stack.Reset();
            return id;
        }
    }
    SqliteStatement insert = _database.Prepare("INSERT INTO items (login, kind, count) VALUES (?, ?, ?)");
    // Five of a stackable kind make one row with count 5; five of any other kind make five rows
    // with count 1.
    const std::int64_t rows = kind.Stackable ? 1 : count;
    std::int64_t id = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        insert.Bind(1, login).Bind(2, kind.Key).Bind(3, kind.Stackable ? count : 1);
        insert.Run();
        id = _database.LastInsertId();
    }
    return id;
}

bool InventoryStore::RemoveItem(std::string_view login, std::int64_t id, std::int64_t count) {
    if (count < 1) {
        return false;
    }
    SqliteTransaction transaction(_database);
    // The test and the subtraction are one statement: taking 2 from 3 returns 1, while taking 5
    // from 3 matches no row and returns nothing.
    SqliteStatement take = _database.Prepare(
        "UPDATE items SET count = count - ?1 WHERE login = ?2 AND id = ?3 AND count >= ?1 RETURNING count");
    take.Bind(1, count).Bind(2, login).Bind(3, id);
    if (!take.Step()) {
        return false;
    }
    const bool emptied = take.Integer(0) == 0;
    // The statement has to be finished before the delete and the commit that follow.
    take.Reset();
    if (emptied) {
        SqliteStatement drop = _database.Prepare("DELETE FROM items WHERE id = ?");
        drop.Bind(1, id);
        drop.Run();
    }
    transaction.Commit();
    return true;
}

std::vector<StoredItem> InventoryStore::Items(std::string_view login) {
    SqliteStatement statement = _database.Prepare(std::string(ItemColumns) + "WHERE login = ? ORDER BY id");
    statement.Bind(1, login);
    std::vector<StoredItem> items;
    while (statement.Step()) {
        items.push_back(ReadItem(statement));
    }
    return items;
}

std::optional<StoredItem> InventoryStore::Item(std::string_view login, std::int64_t id) {
    SqliteStatement statement = _database.Prepare(std::string(ItemColumns) + "WHERE login = ? AND id = ?");
    statement.Bind(1, login).Bind(2, id);
    return FirstItem(statement);
}

std::optional<StoredItem> InventoryStore::WornIn(std::string_view login, std::string_view place) {
    SqliteStatement statement = _database.Prepare(std::string(ItemColumns) + "WHERE login = ? AND worn = ?");
    statement.Bind(1, login).Bind(2, place);
    return FirstItem(statement);
}

bool InventoryStore::Wear(std::string_view login, std::int64_t id, std::string_view place) {
    // Looking at the place and filling it share one transaction, so they stand or fall together.
    SqliteTransaction transaction(_database);
    const std::optional<StoredItem> item = Item(login, id);
    const std::optional<StoredItem> there = WornIn(login, place);
    // Finding the same item in the place is no obstacle. As worn holds a single place, writing a
    // new one also frees the old, which is how an item changes hands.
    if (!item || (there && there->Id != id)) {
        return false;
    }
    SqliteStatement wear = _database.Prepare("UPDATE items SET worn = ? WHERE id = ?");
    wear.Bind(1, place).Bind(2, id);
    wear.Run();
    transaction.Commit();
    return true;
}

bool InventoryStore::Unwear(std::string_view login, std::int64_t id) {
    // The condition on worn makes the returned row the proof that something was taken off; an item
    // already in the bag returns none.
    SqliteStatement unwear =
        _database.Prepare("UPDATE items SET worn = NULL WHERE login = ? AND id = ? AND worn IS NOT NULL "
                          "RETURNING id");
    unwear.Bind(1, login).Bind(2, id);
    const bool done = unwear.Step();
    unwear.Reset();
    return done;
}

bool InventoryStore::GiveStarterKit(std::string_view login, const ItemCatalog& catalog) {
    SqliteTransaction transaction(_database);
    // The mark and the items share one transaction, so a failure halfway does not leave a player
    // marked but without the kit.
    SqliteStatement mark = _database.Prepare("INSERT OR IGNORE INTO starter_kits (login) VALUES (?)");
    mark.Bind(1, login);
    mark.Run();
    // IGNORE turns a repeated login into no change instead of an error, so 0 changes means the kit
    // was given before.
    if (_database.Changes() == 0) {
        return false;
    }
    for (const StarterItem& entry : catalog.StarterKit()) {
        // An entry of a kind the catalog lacks is skipped, and the kit still counts as given.
        if (const ItemKind* kind = catalog.Find(entry.Kind)) {
            PutItems(login, *kind, entry.Count);
        }
    }
    transaction.Commit();
    return true;
}

} // namespace TuvraServer
