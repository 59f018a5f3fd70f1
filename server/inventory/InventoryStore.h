#pragma once

#include "server/storage/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace TuvraServer {

// How many of each resource every player holds, in the data folder's database. The bag is built on it;
// each change is one transaction, committed before the call returns. Throws StoreError.
class InventoryStore {
public:
    // Opens (or creates) the database and brings its schema up to date.
    explicit InventoryStore(const std::filesystem::path& file);

    // Adds `count` (which may be negative) to what the player holds; a count never goes below 0.
    void AddResource(std::string_view login, std::string_view resource, std::int64_t count);
    std::int64_t Count(std::string_view login, std::string_view resource);

private:
    SqliteDatabase _database;
};

} // namespace TuvraServer
