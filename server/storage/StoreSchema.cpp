#include "server/storage/StoreSchema.h"

#include "platform/common/Log.h"
#include "platform/json/Record.h"
#include "platform/json/Writer.h"
#include "server/accounts/LegacyAccountsFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {

namespace {

void CreateWorldTables(SqliteDatabase& database) {
    database.Execute("CREATE TABLE places (login TEXT PRIMARY KEY, map INTEGER NOT NULL, x REAL NOT NULL, "
                     "y REAL NOT NULL, z REAL NOT NULL)");
    database.Execute("CREATE TABLE taken_items (map INTEGER NOT NULL, x REAL NOT NULL, z REAL NOT NULL, "
                     "returns_at INTEGER NOT NULL, PRIMARY KEY (map, x, z))");
}

void CreateChatTable(SqliteDatabase& database) {
    database.Execute(
        "CREATE TABLE chat_lines (id INTEGER PRIMARY KEY, time TEXT NOT NULL, message TEXT NOT NULL, "
        "from_id TEXT NOT NULL, from_nick TEXT NOT NULL, to_id TEXT NOT NULL, "
        "to_nick TEXT NOT NULL)");
}

// Each account is one row; the record column holds the account as JSON, so a field added to Account
// needs no schema change.
void CreateAccountTable(SqliteDatabase& database) {
    database.Execute("CREATE TABLE accounts (login TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, "
                     "record TEXT NOT NULL)");
}

// The hashes go over as they are: nothing is hashed again and nothing of them is logged. Gives the
// file's next uid.
std::optional<std::int64_t> TakeOverAccounts(SqliteDatabase& database,
                                             const std::filesystem::path& accountsFile, bool importPlaces) {
    std::vector<Account> accounts;
    std::optional<std::int64_t> nextUid;
    std::string error;
    if (!LegacyAccountsFile::Read(accountsFile, accounts, &error, &nextUid)) {
        throw StoreError(error);
    }
    SqliteStatement insert = database.Prepare("INSERT INTO accounts (login, uid, record) VALUES (?, ?, ?)");
    SqliteStatement place =
        database.Prepare("INSERT OR IGNORE INTO places (login, map, x, y, z) VALUES (?, ?, ?, ?, ?)");
    for (const Account& account : accounts) {
        Platform::Json::Writer writer;
        Platform::Json::WriteValue(writer, account);
        insert.Bind(1, account.Login).Bind(2, account.Uid).Bind(3, writer.Take());
        insert.Run();
        if (importPlaces) {
            place.Bind(1, account.Login)
                .Bind(2, std::int64_t{account.Spawn.Map})
                .Bind(3, account.Spawn.X)
                .Bind(4, account.Spawn.Y)
                .Bind(5, account.Spawn.Z);
            place.Run();
        }
    }
    if (!accounts.empty()) {
        Platform::Log::Info("store: " + std::to_string(accounts.size()) + " accounts taken over from " +
                            accountsFile.string() + "; that file is no longer read");
    }
    return nextUid;
}

// The next uid of an accounts file taken over by a server that did not keep it. The accounts are in
// already, so a file that cannot be read now only costs the number.
std::optional<std::int64_t> NextUidOfTakenOverFile(const std::filesystem::path& accountsFile) {
    std::vector<Account> ignored;
    std::optional<std::int64_t> nextUid;
    std::string error;
    if (!LegacyAccountsFile::Read(accountsFile, ignored, &error, &nextUid)) {
        Platform::Log::Warning("store: the next uid of " + accountsFile.string() +
                               " not carried over: " + error);
        return std::nullopt;
    }
    return nextUid;
}

void CreateCounterTable(SqliteDatabase& database, std::optional<std::int64_t> nextUid) {
    database.Execute("CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (nextUid) {
        SqliteStatement insert = database.Prepare("INSERT INTO counters (name, value) VALUES (?, ?)");
        insert.Bind(1, StoreSchema::NextUidCounter).Bind(2, *nextUid);
        insert.Run();
    }
}

// IF NOT EXISTS: a database put back to an older version by hand may still hold the table.
void CreateInventoryTable(SqliteDatabase& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS inventory (login TEXT NOT NULL, resource TEXT NOT NULL, "
                     "count INTEGER NOT NULL, PRIMARY KEY (login, resource))");
}

// One worn item per place: the partial unique index keeps two from ever sharing one. Item ids are never
// handed out again, so an id a client still holds cannot reach a newer item. IF NOT EXISTS as for the
// inventory table.
void CreateItemTables(SqliteDatabase& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS items (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "login TEXT NOT NULL, kind TEXT NOT NULL, count INTEGER NOT NULL, worn TEXT)");
    database.Execute("CREATE INDEX IF NOT EXISTS items_of_player ON items (login)");
    database.Execute(
        "CREATE UNIQUE INDEX IF NOT EXISTS items_worn ON items (login, worn) WHERE worn IS NOT NULL");
    database.Execute("CREATE TABLE IF NOT EXISTS starter_kits (login TEXT PRIMARY KEY)");
}

} // namespace

bool StoreSchema::Upgrade(SqliteDatabase& database, const std::filesystem::path& file) {
    const auto tooNew = [&database](int stored) {
        if (stored > Version) {
            throw StoreError("the database has schema " + std::to_string(stored) +
                             ", newer than this server's " + std::to_string(Version));
        }
        return stored == Version;
    };
    if (tooNew(database.UserVersion())) {
        return false;
    }
    SqliteTransaction transaction(database);
    // Read again inside the write transaction: another connection may have upgraded in between.
    const int stored = database.UserVersion();
    if (tooNew(stored)) {
        return false;
    }
    if (stored < 1) {
        CreateWorldTables(database);
    }
    if (stored < 2) {
        CreateChatTable(database);
    }
    const std::filesystem::path accountsFile = file.parent_path() / LegacyAccountsFile::FileName;
    std::optional<std::int64_t> nextUid;
    if (stored < 3) {
        CreateAccountTable(database);
        nextUid = TakeOverAccounts(database, accountsFile, stored == 0);
    } else if (stored < 4) {
        nextUid = NextUidOfTakenOverFile(accountsFile);
    }
    if (stored < 4) {
        CreateCounterTable(database, nextUid);
    }
    if (stored < 5) {
        CreateInventoryTable(database);
    }
    if (stored < 6) {
        CreateItemTables(database);
    }
    database.SetUserVersion(Version);
    transaction.Commit();
    return stored == 0;
}

} // namespace TuvraServer
