/*
 * Checks what outlives a restart: player places, taken items with their return times, and chat
 * lines, kept in one SQLite file. Most tests write through a WorldStore in an inner scope, let it
 * close and open the same file again, so the checks see the disk and not memory. Others build the
 * file by hand to try an older schema, a newer one or no database at all. The last ones attach a
 * store to a running server, and let a second thread move the write-ahead log into the file while
 * places are being saved.
 */
#include "server/storage/WorldStore.h"

#include "server/GameServerFixture.h"
#include "server/TestWorld.h"
#include "server/chat/ChatHistory.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/WalCheckpointer.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace TuvraServer {
namespace {

using Clock = std::chrono::system_clock;

TEST(WorldStoreTest, PlacesAndTakenItemsOutliveTheStoreThatWroteThem) {
    const Testing::TempFolder folder;
    const auto file = folder.Path() / WorldStore::FileName;
    // The 123 milliseconds are there so that a store keeping whole seconds would fail the
    // comparison at the end.
    const Clock::time_point returnsAt = Clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
    {
        WorldStore store(file);
        EXPECT_FALSE(store.LoadPlace("bob"));
        store.SavePlace("bob", SpawnPlace{2, 12.5, 0.25, -40.0});
        store.SavePlace("bob", SpawnPlace{3, 1.0, 0.0, 2.0}); // replaces
        store.SaveTaken(TakenItemRecord{1, -3.5f, 7.0f, returnsAt});
        store.SaveTaken(TakenItemRecord{1, 4.0f, 7.0f, returnsAt});
        // Map, x and z together name a record. The two records differ only in x, so this must
        // remove one and leave the other.
        store.ForgetTaken(1, 4.0f, 7.0f);
    }
    WorldStore reopened(file);
    EXPECT_EQ(reopened.StoredSchemaVersion(), WorldStore::SchemaVersion);
    EXPECT_EQ(reopened.LoadPlace("bob"), (SpawnPlace{3, 1.0, 0.0, 2.0}));
    // Logins are matched with regard to case.
    EXPECT_FALSE(reopened.LoadPlace("Bob"));
    const std::vector<TakenItemRecord> taken = reopened.LoadTaken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Map, 1);
    EXPECT_EQ(taken[0].X, -3.5f);
    EXPECT_EQ(taken[0].Z, 7.0f);
    EXPECT_EQ(taken[0].ReturnsAt, returnsAt);
}

TEST(WorldStoreTest, UsesWriteAheadLoggingAndRefusesANewerSchema) {
    const Testing::TempFolder folder;
    const auto file = folder.Path() / WorldStore::FileName;
    { WorldStore store(file); }
    {
        SqliteDatabase database(file);
        // Write-ahead logging is recorded in the database file itself, so this separate connection
        // sees the mode that the store set.
        SqliteStatement mode = database.Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Text(0), "wal");
        // Pretends that a later program wrote the file. Opening it must throw, since the layout of
        // an unknown schema cannot be relied on.
        database.SetUserVersion(WorldStore::SchemaVersion + 1);
    }
    EXPECT_THROW(WorldStore{file}, StoreError);
}

TEST(WorldStoreTest, AFileThatIsNoDatabaseIsRefused) {
    const Testing::TempFolder folder;
    const auto file = folder.Path() / WorldStore::FileName;
    std::ofstream(file) << "this is not a database, only some text long enough to have a header of sorts";
    EXPECT_THROW(WorldStore{file}, StoreError);
}

TEST(WorldStoreTest, TheAccountsPlacesAreImportedOnceOnTheFirstStart) {
    const Testing::TempFolder folder;
    const auto file = folder.Path() / WorldStore::FileName;
    Account alice;
    alice.Login = "alice";
    alice.Spawn = SpawnPlace{1, 10.5, 0.0, -20.25};
    Account bob;
    bob.Login = "bob";
    bob.Spawn = SpawnPlace{3, -1.0, 0.5, 2.0};
    {
        WorldStore store(file);
        // The store counts as new for the whole time the file was first opened with, and reopening
        // it below gives false. That is the sign by which an import can be kept to the first
        // start.
        ASSERT_TRUE(store.IsNew());
        store.SavePlace("bob", SpawnPlace{2, 7.0, 0.0, 7.0}); // a place the store already has wins
        // Fills gaps only: alice has no place yet and gets the one from her account, while bob
        // keeps map 2 and not map 3.
        store.ImportPlaces({alice, bob});
        EXPECT_EQ(store.LoadPlace("alice"), alice.Spawn);
        EXPECT_EQ(store.LoadPlace("bob"), (SpawnPlace{2, 7.0, 0.0, 7.0}));
    }
    WorldStore reopened(file);
    EXPECT_FALSE(reopened.IsNew());
    EXPECT_EQ(reopened.LoadPlace("alice"), alice.Spawn);
}

// Leaves Id unset, because ChatHistory numbers the lines when they are added. The recipient "0"
// stands for a line to everybody, and another id makes it private.
ChatLine Line(std::string message, std::string to = "0") {
    ChatLine line;
    line.Time = "12:00";
    line.Message = std::move(message);
    line.FromId = "100";
    line.FromNick = "alice";
    line.ToId = std::move(to);
    return line;
}

// Joins id and text, as in "1:one", so one comparison covers numbering, order and content.
std::vector<std::string> Messages(const ChatHistory& chat) {
    std::vector<std::string> messages;
    for (const ChatLine& line : chat.Lines()) {
        messages.push_back(line.Id + ":" + line.Message);
    }
    return messages;
}

TEST(WorldStoreTest, TheChatHistoryFileMovesIntoTheStoreOnceAndTheStoreKeepsTheNewestLines) {
    const Testing::TempFolder folder;
    const auto chatFile = folder.Path() / ChatHistory::FileName;
    const auto storeFile = folder.Path() / WorldStore::FileName;
    {
        ChatHistory old(chatFile, 3);
        old.Add(Line("one"));
        old.Add(Line("two", "101"));
    }
    {
        // The store is declared before the history that uses it, so it is destroyed after it.
        WorldStore store(storeFile);
        ChatHistory chat(chatFile, 3);
        ASSERT_TRUE(chat.Load());
        // Must come after Load: the lines read from the file are what is moved into the still
        // empty store. From here on new lines go to the store.
        chat.UseStore(store);
        EXPECT_EQ(Messages(chat), (std::vector<std::string>{"1:one", "2:two"}));
        chat.Add(Line("three"));
        // This is the fourth line with a limit of three, so the oldest, "one", drops out of the
        // store.
        chat.Add(Line("four"));
    }
    // The file is no longer written; the store has the newest three, the private line with its recipient.
    ChatHistory fileOnly(chatFile, 3);
    ASSERT_TRUE(fileOnly.Load());
    EXPECT_EQ(Messages(fileOnly), (std::vector<std::string>{"1:one", "2:two"}));
    WorldStore store(storeFile);
    EXPECT_EQ(store.LoadChatLines(10).size(), 3u);
    // Lines come oldest first. With "one" gone, the first is "two", which was sent to 101.
    EXPECT_EQ(store.LoadChatLines(10).front().ToId, "101");
    ChatHistory restarted(chatFile, 3);
    ASSERT_TRUE(restarted.Load());
    restarted.UseStore(store);
    EXPECT_EQ(Messages(restarted), (std::vector<std::string>{"2:two", "3:three", "4:four"}));
    // Numbering goes on from the highest stored id, 4, and not from the number of lines kept,
    // which is 3.
    EXPECT_EQ(restarted.Add(Line("five")).Id, "5");
}

TEST(WorldStoreTest, AStoreOfTheFirstSchemaGainsTheChatTableAndKeepsItsData) {
    const Testing::TempFolder folder;
    const auto file = folder.Path() / WorldStore::FileName;
    {
        // Builds a file of schema 1 by hand, with places and taken items but no chat table. Going
        // through WorldStore would create the current schema instead.
        SqliteDatabase database(file);
        database.Execute(
            "CREATE TABLE places (login TEXT PRIMARY KEY, map INTEGER NOT NULL, x REAL NOT NULL, "
            "y REAL NOT NULL, z REAL NOT NULL)");
        database.Execute("CREATE TABLE taken_items (map INTEGER NOT NULL, x REAL NOT NULL, z REAL NOT NULL, "
                         "returns_at INTEGER NOT NULL, PRIMARY KEY (map, x, z))");
        database.Execute("INSERT INTO places VALUES ('bob', 2, 1.5, 0, -3)");
        database.SetUserVersion(1);
    }
    WorldStore store(file);
    // A file that was upgraded is not new, so it does not look like a first start.
    EXPECT_FALSE(store.IsNew());
    EXPECT_EQ(store.StoredSchemaVersion(), WorldStore::SchemaVersion);
    EXPECT_EQ(store.LoadPlace("bob"), (SpawnPlace{2, 1.5, 0.0, -3.0}));
    // Appending would fail if the upgrade had not created the chat table. The 10 is the number of
    // lines to keep.
    store.AppendChatLine(
        [] {
            ChatLine line;
            line.Id = "1";
            line.Message = "hi";
            return line;
        }(),
        10);
    EXPECT_EQ(store.LoadChatLines(10).size(), 1u);
}

TEST(WorldStoreTest, RestoringMarksStoredItemsTakenAndDropsThoseNamingNothing) {
    const Testing::TempFolder folder;
    WorldStore store(folder.Path() / WorldStore::FileName);
    std::vector<MapItems> maps;
    maps.emplace_back(Testing::SmallWorldTable(), ItemPlacer(3, 0));
    World world(std::move(maps), std::chrono::seconds(60));
    const WorldItem item = world.Map(0)->ItemsIn({100, 100}).front();
    const Clock::time_point later = Clock::time_point(std::chrono::hours(500));
    store.SaveTaken(TakenItemRecord{0, item.X, item.Z, later});
    // Items stand on exact halves, so a position a quarter off cannot belong to one.
    store.SaveTaken(TakenItemRecord{0, item.X + 0.25f, item.Z, later}); // no item there
    store.RestoreTaken(world);
    EXPECT_FALSE(world.Map(0)->ItemsIn({100, 100}).front().Standing);
    // The stored time is taken over as it is. The 60 seconds of the world are not added again
    // after a restart.
    EXPECT_EQ(world.NextReturn(), later);
    // The record that matched no item is deleted from the store as well, so it does not come up at
    // each start.
    EXPECT_EQ(store.LoadTaken().size(), 1u);
}

// The game server with a store: what it answered is in the store at once, so a server started on the
// same store later carries on from there.
class StoredGameTest : public Testing::GameServerFixture {
protected:
    StoredGameTest() : GameServerFixture(Settings()) {}

    // Static, because it is called to build the argument of the base class, before the object
    // itself exists.
    static ServerSettings Settings() {
        std::vector<MapItems> maps;
        maps.emplace_back(Testing::SmallWorldTable(), ItemPlacer(3, 0));
        ServerSettings settings;
        settings.Items = std::make_shared<World>(std::move(maps), std::chrono::seconds(60));
        return settings;
    }
};

TEST_F(StoredGameTest, MovesAndTakenItemsAreStoredAsTheyHappen) {
    const Testing::TempFolder storeFolder;
    const auto file = storeFolder.Path() / WorldStore::FileName;
    // The store is attached before the first login, so that the move and the item below already go
    // into it.
    server.State().Store = std::make_shared<WorldStore>(file);
    LogIn(Bob, "bob", "bob-pw", "4321");
    Send(Bob, R"({"cmd":"msg","ch":"1","msg":{"act":"upd","target":["30.5","0","-12"],"action":0,"map":0}})");
    // The update above put Bob on map 0, so the item is picked from that map. It is copied, as
    // taking it changes the entry in the chunk.
    const WorldItem item = server.State().Items->Map(0)->ItemsIn({100, 100}).front();
    Send(Bob,
         R"({"cmd":"get","id":0,"pos":[)" + std::to_string(item.X) + ",0," + std::to_string(item.Z) + "]}");
    EXPECT_EQ(Testing::TextOf(link.TakeOne(Bob), "r"), "1");

    // Read by another connection to the file while the server still runs: nothing waits for a leave.
    WorldStore reader(file);
    EXPECT_EQ(reader.LoadPlace("bob"), (SpawnPlace{0, 30.5, 0.0, -12.0}));
    ASSERT_EQ(reader.LoadTaken().size(), 1u);
    // The due time is counted from the clock of the fixture, 60 seconds on, and must match
    // exactly.
    EXPECT_EQ(reader.LoadTaken()[0].ReturnsAt, clock.Time + std::chrono::seconds(60));

    // The next login starts at the stored place, and the item's return clears its record.
    Disconnect(Bob);
    Send(Bob, AuthText("bob", "bob-pw", "4321"));
    const Platform::Json::Node answer = link.TakeOne(Bob);
    EXPECT_EQ(answer.Find("pos")->ToJson(), R"(["0","30.5","0.0","-12.0"])");
    clock.Time += std::chrono::seconds(60);
    // The ping gives the server a command to handle at the new time. The item returns then, and
    // its record must go with it, or a restart would take the item away again.
    Send(Bob, R"({"cmd":"ping"})");
    EXPECT_TRUE(reader.LoadTaken().empty());
}

// A store whose checkpoints are handed over keeps every commit while a checkpointer of its own thread
// moves the log into the file beside it; reopened, the file has everything.
TEST(WalCheckpointerTest, CheckpointsBesideTheWritingConnectionLoseNothing) {
    const Testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / WorldStore::FileName;
    {
        WorldStore store(file);
        // Done before the checkpointer starts, so the connection that writes leaves checkpoints to
        // the other thread from the first place saved.
        store.HandCheckpointsOver();
        // The short interval makes runs fall between the writes below. Being declared after the
        // store, the checkpointer is destroyed before it.
        const WalCheckpointer checkpointer(file, std::chrono::milliseconds(5));
        for (int i = 0; i < 200; ++i) {
            store.SavePlace("walker" + std::to_string(i), SpawnPlace{0, double(i), 0.0, double(i)});
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for three runs, however slow the machine is. The deadline of 20 seconds turns a
        // checkpointer that does not run into a failed check instead of a test that hangs.
        while (checkpointer.Runs() < 3 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        EXPECT_GE(checkpointer.Runs(), 3);
        EXPECT_EQ(store.LoadPlace("walker199"), (SpawnPlace{0, 199.0, 0.0, 199.0}));
    }
    WorldStore reopened(file);
    // The first, a middle and the last of the 200 places. After reopening they have to be found
    // whether they were in the file or still in the log.
    for (int i : {0, 150, 199}) {
        EXPECT_EQ(reopened.LoadPlace("walker" + std::to_string(i)),
                  (SpawnPlace{0, double(i), 0.0, double(i)}));
    }
}

} // namespace
} // namespace TuvraServer
