/*
 * Checks how a data folder left by an older server is brought to the current schema. AccountStore
 * and WorldStore open the same database file, and opening it through either can start the upgrade,
 * which also takes over the accounts of the old JSON file. The tests prepare the old state, open a
 * store, then reopen or use a second connection to see what is really on disk. They also cover a
 * failed upgrade, accounts added beside a running server, and the choice of the next uid.
 */
#include "server/storage/StoreSchema.h"

#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/LegacyAccountsFile.h"
#include "server/accounts/PasswordHasher.h"
#include "server/cli/AddAccountCommand.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/WorldStore.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace TuvraServer {
namespace {

// A data folder of an older server: its accounts file, and a database of that server's schema or none.
class StoreSchemaTest : public ::testing::Test {
protected:
    // The hero has every member, the mage only login, uid and password hash, so the optional ones
    // are tested both present and absent. The next uid, 300, is well above the highest one in use,
    // 121, which lets a test tell the two sources apart.
    void WriteAccountsFile() {
        ASSERT_TRUE(Platform::Storage::AtomicFile::Write(
            folder.Path() / LegacyAccountsFile::FileName,
            R"({"version":1,"nextuid":300,"accounts":[)"
            R"({"login":"hero","uid":"120","pwhash":")" +
                heroHash + R"(","digitshash":")" + digitsHash +
                R"(","race":2,"sex":"f","spawn":{"map":3,"x":-4.5,"y":0,"z":12}},)"
                R"({"login":"mage","uid":"121","pwhash":")" +
                mageHash + R"("}]})"));
    }

    // The tables and version of the previous schema, written the way that server wrote them.
    void WriteSecondSchemaStore() {
        SqliteDatabase database(file);
        database.Execute(
            "CREATE TABLE places (login TEXT PRIMARY KEY, map INTEGER NOT NULL, x REAL NOT NULL, "
            "y REAL NOT NULL, z REAL NOT NULL)");
        database.Execute("CREATE TABLE taken_items (map INTEGER NOT NULL, x REAL NOT NULL, z REAL NOT NULL, "
                         "returns_at INTEGER NOT NULL, PRIMARY KEY (map, x, z))");
        database.Execute("CREATE TABLE chat_lines (id INTEGER PRIMARY KEY, time TEXT NOT NULL, "
                         "message TEXT NOT NULL, from_id TEXT NOT NULL, from_nick TEXT NOT NULL, "
                         "to_id TEXT NOT NULL, to_nick TEXT NOT NULL)");
        // This place differs on purpose from the one in the accounts file (map 7 here, map 3
        // there), so a test can see which of them was kept.
        database.Execute("INSERT INTO places VALUES ('hero', 7, 1.5, 0, -3)");
        database.Execute("INSERT INTO chat_lines VALUES (4, '12:00', 'hi', '120', 'hero', '', '')");
        // The version is what marks the file as an older store. The connection closes when the
        // method returns, before a test opens the file again.
        database.SetUserVersion(2);
    }

    void ExpectAccountsTakenOverAsTheyWere(const AccountStore& store) {
        const Account* hero = store.FindByLogin("hero");
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Uid, "120");
        // The very strings of the file: nothing hashed again.
        EXPECT_EQ(hero->PasswordHash, heroHash);
        EXPECT_EQ(hero->DigitsHash, digitsHash);
        EXPECT_EQ(hero->Race, 2);
        EXPECT_EQ(hero->Sex, "f");
        EXPECT_EQ(store.FindByLogin("mage")->PasswordHash, mageHash);
        // The mage's entry has no digitshash, and taking it over must not make one up.
        EXPECT_FALSE(store.FindByLogin("mage")->HasDigits());
    }

    // The order of these members matters, as they are initialized from top to bottom: the path
    // needs the folder, and the hashes need the hasher. Each hash is made once per test, so the
    // same string can be written to the file and compared later.
    Testing::TempFolder folder;
    std::filesystem::path file = folder.Path() / StoreSchema::FileName;
    PasswordHasher hasher{PasswordHasher::Limits::Minimum()};
    std::string heroHash = *hasher.Hash("hero123");
    std::string digitsHash = *hasher.Hash("2468");
    std::string mageHash = *hasher.Hash("mage123");
};

TEST_F(StoreSchemaTest, FirstStartTakesOverTheAccountsFileOnceWithTheirPlaces) {
    WriteAccountsFile();
    {
        AccountStore store(file);
        std::string error;
        ASSERT_TRUE(store.Load(&error)) << error;
        EXPECT_EQ(store.Accounts().size(), 2u);
        ExpectAccountsTakenOverAsTheyWere(store);
    }
    WorldStore world(file);
    EXPECT_EQ(world.StoredSchemaVersion(), StoreSchema::Version);
    // The hero's spawn in the JSON file has become a stored place that the world store finds by
    // login.
    EXPECT_EQ(world.LoadPlace("hero"), (SpawnPlace{3, -4.5, 0.0, 12.0}));

    // Once taken over, the file is no longer read: a changed or damaged one changes nothing.
    ASSERT_TRUE(
        Platform::Storage::AtomicFile::Write(folder.Path() / LegacyAccountsFile::FileName, "{damaged"));
    AccountStore restarted(file);
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.Accounts().size(), 2u);
    ExpectAccountsTakenOverAsTheyWere(restarted);
}

TEST_F(StoreSchemaTest, ASecondSchemaStoreGainsTheAccountsAndKeepsItsData) {
    WriteSecondSchemaStore();
    WriteAccountsFile();
    // This time the world store is the first to meet the old data; in the test before it was the
    // account store.
    WorldStore world(file);
    // An upgraded database does not count as new, although its schema has just changed.
    EXPECT_FALSE(world.IsNew());
    EXPECT_EQ(world.StoredSchemaVersion(), StoreSchema::Version);
    // The place the running server stored wins over the older one the accounts file held.
    EXPECT_EQ(world.LoadPlace("hero"), (SpawnPlace{7, 1.5, 0.0, -3.0}));
    const std::vector<ChatLine> lines = world.LoadChatLines(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Message, "hi");

    AccountStore store(file);
    ASSERT_TRUE(store.Load());
    ExpectAccountsTakenOverAsTheyWere(store);
}

TEST_F(StoreSchemaTest, AnUnreadableAccountsFileLeavesTheSecondSchemaToUpgradeAgain) {
    WriteSecondSchemaStore();
    // Well-formed JSON, but an array where an object is needed, so the take-over fails on the
    // content and not on the syntax.
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(folder.Path() / LegacyAccountsFile::FileName, "[1]"));
    EXPECT_THROW(WorldStore{file}, StoreError);
    // A failed upgrade must leave the old version number in place. Had it moved on, the next start
    // would see a finished upgrade and the accounts would stay behind.
    EXPECT_EQ(SqliteDatabase(file).UserVersion(), 2);

    WriteAccountsFile();
    AccountStore store(file);
    // The same database, opened again with a readable file beside it, now completes the upgrade.
    ASSERT_TRUE(store.Load());
    ExpectAccountsTakenOverAsTheyWere(store);
}

TEST_F(StoreSchemaTest, AccountsAddedByTheToolReachTheRunningStoreAtItsNextLook) {
    WriteAccountsFile();
    AccountStore server(file);
    ASSERT_TRUE(server.Load());
    WorldStore world(file); // the server's other connection stays open the whole time

    AddAccountOptions options;
    options.DataDir = folder.Path().string();
    options.Login = "rogue";
    options.Password = "rogue-pw";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunAddAccount(options, out, err, hasher), 0) << err.str();
    EXPECT_NE(out.str().find("added account rogue"), std::string::npos) << out.str();
    // The tool has written to the database, but the running store answers from memory until it is
    // told to look again.
    EXPECT_EQ(server.FindByLogin("rogue"), nullptr);

    server.ReloadIfChanged();
    const Account* rogue = server.FindByLogin("rogue");
    ASSERT_NE(rogue, nullptr);
    EXPECT_TRUE(PasswordHasher::Verify(rogue->PasswordHash, "rogue-pw"));
    // The tool has to choose a uid that neither of the accounts taken over already has.
    EXPECT_NE(rogue->Uid, "120");
    EXPECT_NE(rogue->Uid, "121");
    EXPECT_EQ(server.Accounts().size(), 3u);
    ExpectAccountsTakenOverAsTheyWere(server);

    // The server's own change (a place) and the tool's replacement both land.
    options.Login = "mage";
    options.Password = "new-mage-pw";
    ASSERT_EQ(RunAddAccount(options, out, err, hasher), 0) << err.str();
    Account hero = *server.FindByLogin("hero");
    hero.Spawn = SpawnPlace{5, 1.0, 0.0, 1.0};
    server.Put(hero);
    // At this moment the database holds the mage's new hash while the server's memory still has
    // the old one. Save must therefore write only the changed hero; writing every account back
    // would undo the tool's work.
    ASSERT_TRUE(server.Save());
    server.ReloadIfChanged();
    EXPECT_TRUE(PasswordHasher::Verify(server.FindByLogin("mage")->PasswordHash, "new-mage-pw"));
    // Read through a fresh store, so both changes are shown to be in the file and not just in the
    // server's memory.
    AccountStore reread(file);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.FindByLogin("hero")->Spawn, (SpawnPlace{5, 1.0, 0.0, 1.0}));
    EXPECT_TRUE(PasswordHasher::Verify(reread.FindByLogin("mage")->PasswordHash, "new-mage-pw"));
}

// Uids up to the old file's next one may have belonged to accounts it no longer lists: none is handed
// out again.
class NextUidTest : public StoreSchemaTest {
protected:
    std::string AddAccount(const std::string& login) {
        // Each call opens a store of its own, so the next uid has to come from the disk and not
        // from an object kept between calls.
        AccountStore store(file);
        EXPECT_TRUE(store.Load());
        Account account;
        account.Login = login;
        account.PasswordHash = heroHash;
        store.Put(account);
        EXPECT_TRUE(store.Save());
        // The account was put in without a uid; the store assigns one, which is read back here.
        return store.FindByLogin(login)->Uid;
    }
};

TEST_F(NextUidTest, AccountsAddedAfterTheTakeOverStartAtTheFilesNextUid) {
    WriteAccountsFile();
    EXPECT_EQ(AddAccount("first"), "300");
    // The first account took 300, and the raised number was saved with it, since a new store hands
    // out 301.
    EXPECT_EQ(AddAccount("second"), "301");
}

TEST_F(NextUidTest, AStoreThatTookTheFileOverWithoutTheNumberGetsItFromTheFileStillThere) {
    WriteAccountsFile();
    {
        // Loading takes the accounts over and brings the schema up to date; the scope then closes
        // this store before the database is changed by hand.
        AccountStore store(file);
        ASSERT_TRUE(store.Load());
    }
    {
        // What the server before the counters left behind.
        SqliteDatabase database(file);
        database.Execute("DROP TABLE counters");
        // With the version back at 3, the next open runs the step that creates the counters again.
        database.SetUserVersion(3);
    }
    // The accounts are already in the database, where the highest uid is 121. Getting 300 and not
    // 122 shows that the number was read from the JSON file once more.
    EXPECT_EQ(AddAccount("first"), "300");
    EXPECT_EQ(SqliteDatabase(file).UserVersion(), StoreSchema::Version);
}

TEST_F(NextUidTest, WithoutANextUidTheHighestUidLeads) {
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(
        folder.Path() / LegacyAccountsFile::FileName,
        R"({"accounts":[{"login":"hero","uid":"120","pwhash":")" + heroHash + R"("}]})"));
    // The file names no next uid, so counting goes on from the highest one listed: 120 + 1 = 121.
    EXPECT_EQ(AddAccount("first"), "121");
}

} // namespace
} // namespace TuvraServer
