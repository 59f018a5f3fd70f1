/*
 * Keeps places, taken items and chat lines as rows, turning the server's structs into bound
 * parameters and columns back into structs. Lone writes are a single statement, which SQLite
 * commits by itself; work of several statements opens a transaction and must reach its Commit.
 * RestoreTaken builds on LoadTaken and ForgetTaken to bring the table and the world into line, and
 * both ways of adding chat go through InsertChatLine.
 */
#include "server/storage/WorldStore.h"

#include "platform/common/Log.h"
#include "server/storage/StoreSchema.h"
#include "server/world/World.h"

namespace TuvraServer {

namespace {

using Clock = std::chrono::system_clock;

// Whole milliseconds since the epoch; the rest is cut off, so 1.2345 s is stored as 1234 and a
// loaded time can be slightly earlier than the one saved.
std::int64_t Milliseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

Clock::time_point FromMilliseconds(std::int64_t milliseconds) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(milliseconds)));
}

} // namespace

// `_database` is declared before `_new`, so it is already open when Upgrade runs on it. Swapping
// the two members would hand Upgrade an unopened database.
WorldStore::WorldStore(const std::filesystem::path& file)
    : _database(file), _new(StoreSchema::Upgrade(_database, file)) {}

// Unlike ImportPlaces, this overwrites: the login is the table's key, so a second save for a
// player updates the one row instead of adding another.
void WorldStore::SavePlace(std::string_view login, const SpawnPlace& place) {
    SqliteStatement statement =
        _database.Prepare("INSERT INTO places (login, map, x, y, z) VALUES (?, ?, ?, ?, ?) "
                          "ON CONFLICT (login) DO UPDATE SET map = excluded.map, "
                          "x = excluded.x, y = excluded.y, z = excluded.z");
    statement.Bind(1, login)
        .Bind(2, std::int64_t{place.Map})
        .Bind(3, place.X)
        .Bind(4, place.Y)
        .Bind(5, place.Z);
    statement.Run();
}

// One statement is prepared and bound anew for each account. OR IGNORE skips a login that already
// has a row, so an imported place never replaces a newer one.
void WorldStore::ImportPlaces(const std::vector<Account>& accounts) {
    SqliteTransaction transaction(_database);
    SqliteStatement statement =
        _database.Prepare("INSERT OR IGNORE INTO places (login, map, x, y, z) VALUES (?, ?, ?, ?, ?)");
    for (const Account& account : accounts) {
        const SpawnPlace& place = account.Spawn;
        statement.Bind(1, account.Login)
            .Bind(2, std::int64_t{place.Map})
            .Bind(3, place.X)
            .Bind(4, place.Y)
            .Bind(5, place.Z);
        statement.Run();
    }
    transaction.Commit();
    Platform::Log::Info("store: the places of " + std::to_string(accounts.size()) + " accounts imported");
}

std::optional<SpawnPlace> WorldStore::LoadPlace(std::string_view login) {
    SqliteStatement statement = _database.Prepare("SELECT map, x, y, z FROM places WHERE login = ?");
    statement.Bind(1, login);
    if (!statement.Step()) {
        return std::nullopt;
    }
    // Columns count from 0, while the parameters of Bind count from 1.
    return SpawnPlace{static_cast<int>(statement.Integer(0)), statement.Real(1), statement.Real(2),
                      statement.Real(3)};
}

// The key is map, x and z, so taking the same item again replaces its return time. Widening a
// float to double is exact, which lets ForgetTaken find the row by plain equality and LoadTaken
// get the same float back.
void WorldStore::SaveTaken(const TakenItemRecord& item) {
    SqliteStatement statement =
        _database.Prepare("INSERT OR REPLACE INTO taken_items (map, x, z, returns_at) VALUES (?, ?, ?, ?)");
    statement.Bind(1, std::int64_t{item.Map})
        .Bind(2, double{item.X})
        .Bind(3, double{item.Z})
        .Bind(4, Milliseconds(item.ReturnsAt));
    statement.Run();
}

void WorldStore::ForgetTaken(int map, float x, float z) {
    SqliteStatement statement =
        _database.Prepare("DELETE FROM taken_items WHERE map = ? AND x = ? AND z = ?");
    statement.Bind(1, std::int64_t{map}).Bind(2, double{x}).Bind(3, double{z});
    statement.Run();
}

std::vector<TakenItemRecord> WorldStore::LoadTaken() {
    SqliteStatement statement =
        _database.Prepare("SELECT map, x, z, returns_at FROM taken_items ORDER BY returns_at");
    std::vector<TakenItemRecord> taken;
    while (statement.Step()) {
        taken.push_back(
            TakenItemRecord{static_cast<int>(statement.Integer(0)), static_cast<float>(statement.Real(1)),
                            static_cast<float>(statement.Real(2)), FromMilliseconds(statement.Integer(3))});
    }
    return taken;
}

// The inner query picks the newest `count` lines, the outer one puts them back in rising order:
// with ids 1 to 5 and a count of 2 it picks 5 and 4 and returns 4, 5.
std::vector<ChatLine> WorldStore::LoadChatLines(std::size_t count) {
    SqliteStatement statement =
        _database.Prepare("SELECT id, time, message, from_id, from_nick, to_id, to_nick FROM "
                          "(SELECT * FROM chat_lines ORDER BY id DESC LIMIT ?) ORDER BY id");
    statement.Bind(1, static_cast<std::int64_t>(count));
    std::vector<ChatLine> lines;
    while (statement.Step()) {
        lines.push_back(ChatLine{statement.Text(0), statement.Text(1), statement.Text(2), statement.Text(3),
                                 statement.Text(4), statement.Text(5), statement.Text(6)});
    }
    return lines;
}

void WorldStore::InsertChatLine(const ChatLine& line) {
    SqliteStatement statement = _database.Prepare(
        "INSERT OR REPLACE INTO chat_lines (id, time, message, from_id, from_nick, to_id, to_nick) "
        "VALUES (CAST(? AS INTEGER), ?, ?, ?, ?, ?, ?)");
    statement.Bind(1, line.Id)
        .Bind(2, line.Time)
        .Bind(3, line.Message)
        .Bind(4, line.FromId)
        .Bind(5, line.FromNick)
        .Bind(6, line.ToId)
        .Bind(7, line.ToNick);
    statement.Run();
}

void WorldStore::AppendChatLine(const ChatLine& line, std::size_t keep) {
    SqliteTransaction transaction(_database);
    InsertChatLine(line);
    // Trimming after the insert counts the new line among those kept: with ids 1 to 3 stored,
    // adding 4 with `keep` 3 deletes 1. The highest ids stay, and a `keep` of 0 empties the table.
    SqliteStatement trim = _database.Prepare(
        "DELETE FROM chat_lines WHERE id NOT IN (SELECT id FROM chat_lines ORDER BY id DESC LIMIT ?)");
    trim.Bind(1, static_cast<std::int64_t>(keep));
    trim.Run();
    transaction.Commit();
}

// Imports without trimming, so the table may hold more lines than a later AppendChatLine keeps.
void WorldStore::ImportChatLines(const std::vector<ChatLine>& lines) {
    SqliteTransaction transaction(_database);
    for (const ChatLine& line : lines) {
        InsertChatLine(line);
    }
    transaction.Commit();
}

void WorldStore::RestoreTaken(World& world) {
    std::size_t restored = 0;
    // LoadTaken has read all rows into a vector by now, so ForgetTaken can delete rows inside the
    // loop without disturbing a running query.
    for (const TakenItemRecord& item : LoadTaken()) {
        if (world.MarkTaken(item.Map, item.X, item.Z, item.ReturnsAt)) {
            ++restored;
        } else {
            ForgetTaken(item.Map, item.X, item.Z);
        }
    }
    Platform::Log::Info("store: " + std::to_string(restored) + " taken items restored");
}

} // namespace TuvraServer
