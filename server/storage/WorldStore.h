#pragma once

#include "server/accounts/Account.h"
#include "server/chat/ChatLineStore.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/StoreSchema.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace TuvraServer {

class World;

// A taken item as stored: its map, where it stood and when it comes back.
struct TakenItemRecord {
    int Map = 0;
    float X = 0.0f;
    float Z = 0.0f;
    std::chrono::system_clock::time_point ReturnsAt;
};

// The server's world state in its data folder's SQLite database: where each player last was and which
// items are taken. Every change is one transaction, committed before the call returns, so whatever the
// server has answered survives the process being killed.
class WorldStore final : public IChatLineStore {
public:
    static constexpr std::string_view FileName = StoreSchema::FileName;
    // The schema this code writes; older files are brought up to it when opened.
    static constexpr int SchemaVersion = StoreSchema::Version;

    // Opens (or creates) the database and brings its schema up to date. Throws StoreError.
    explicit WorldStore(const std::filesystem::path& file);

    void SavePlace(std::string_view login, const SpawnPlace& place);
    std::optional<SpawnPlace> LoadPlace(std::string_view login);

    void SaveTaken(const TakenItemRecord& item);
    void ForgetTaken(int map, float x, float z);
    std::vector<TakenItemRecord> LoadTaken();
    // Marks the stored taken items as taken in the world; records naming no item are dropped (the maps
    // or the seed changed).
    void RestoreTaken(World& world);

    std::vector<ChatLine> LoadChatLines(std::size_t count) override;
    void AppendChatLine(const ChatLine& line, std::size_t keep) override;
    void ImportChatLines(const std::vector<ChatLine>& lines) override;

    // Leaves moving the log into the file to a WalCheckpointer: commits here never wait for disk syncs.
    void HandCheckpointsOver() { _database.Execute("PRAGMA wal_autocheckpoint=0"); }

    int StoredSchemaVersion() { return _database.UserVersion(); }
    // True when this store made the database's schema from nothing: the server's first start on it.
    bool IsNew() const { return _new; }
    // Copies the places the accounts file holds into the store, in one transaction; a player who
    // already has a stored place keeps it. Done once, on the first start.
    void ImportPlaces(const std::vector<Account>& accounts);

private:
    void InsertChatLine(const ChatLine& line);

    SqliteDatabase _database;
    bool _new;
};

} // namespace TuvraServer
