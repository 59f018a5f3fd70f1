#include "server/inventory/InventoryStore.h"

#include "server/storage/StoreSchema.h"

namespace TuvraServer {

InventoryStore::InventoryStore(const std::filesystem::path& file) : _database(file) {
    StoreSchema::Upgrade(_database, file);
}

void InventoryStore::AddResource(std::string_view login, std::string_view resource, std::int64_t count) {
    SqliteStatement statement = _database.Prepare(
        "INSERT INTO inventory (login, resource, count) VALUES (?1, ?2, max(?3, 0)) "
        "ON CONFLICT (login, resource) DO UPDATE SET count = max(count + ?3, 0)");
    statement.Bind(1, login).Bind(2, resource).Bind(3, count);
    statement.Run();
}

std::int64_t InventoryStore::Count(std::string_view login, std::string_view resource) {
    SqliteStatement statement =
        _database.Prepare("SELECT count FROM inventory WHERE login = ? AND resource = ?");
    statement.Bind(1, login).Bind(2, resource);
    return statement.Step() ? statement.Integer(0) : 0;
}

} // namespace TuvraServer
