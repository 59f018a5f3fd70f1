/*
 * Checks password hashing and the account store, from a missing file to changes made by a second
 * store. Accounts are put into a store in memory, written by Save and read by a fresh store
 * through Load, so the checks see what reached the disk. Several tests write an older JSON
 * accounts file first, because a store whose database has no schema yet takes its accounts from
 * there. The store tests share a fixture that gives each one a temporary folder of its own.
 */
#include "server/accounts/AccountStore.h"

#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"
#include "server/accounts/LegacyAccountsFile.h"
#include "server/accounts/PasswordHasher.h"
#include "server/storage/SqliteDatabase.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace TuvraServer {
namespace {

using Testing::TempFolder;

// Gives an empty string when the file cannot be opened, so a caller may add a side file such as
// "-wal" without checking that it exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves the uid empty, since Put hands one out. The hash is dereferenced unchecked, so a hasher
// that fails here breaks the test's setup and not an expectation.
Account Named(std::string login, const PasswordHasher& hasher, std::string_view password) {
    Account account;
    account.Login = std::move(login);
    account.PasswordHash = *hasher.Hash(password);
    return account;
}

TEST(PasswordHasherTest, InteractiveHashIsArgon2AndVerifiesOnlyTheSecret) {
    const PasswordHasher hasher;
    const auto hash = hasher.Hash("Пароль-42");
    ASSERT_TRUE(hash.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << *hash;
    EXPECT_EQ(hash->find("Пароль-42"), std::string::npos);
    EXPECT_TRUE(PasswordHasher::Verify(*hash, "Пароль-42"));
    EXPECT_FALSE(PasswordHasher::Verify(*hash, "Пароль-43"));
    EXPECT_FALSE(PasswordHasher::Verify(*hash, ""));
    // Salted: the same secret never gives the same string twice.
    EXPECT_NE(*hash, *hasher.Hash("Пароль-42"));
}

TEST(PasswordHasherTest, DamagedHashesNeverVerify) {
    const std::string valid = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("pw");
    // The four cases are no hash, the bare password stored in place of a hash, a hash cut in half,
    // and one with 200 characters added. The second matters most: equal text must not count as a
    // match.
    for (const std::string& damaged : {std::string(), std::string("pw"), valid.substr(0, valid.size() / 2),
                                       valid + std::string(200, 'x')}) {
        EXPECT_FALSE(PasswordHasher::Verify(damaged, "pw")) << damaged;
    }
}

class AccountStoreTest : public ::testing::Test {
protected:
    // The two paths below are built from this folder, so it must stay declared before them.
    TempFolder folder;
    std::filesystem::path file = folder.Path() / AccountStore::FileName;
    // What an older server kept; the store takes it over when it makes its schema.
    std::filesystem::path legacy = folder.Path() / LegacyAccountsFile::FileName;
    PasswordHasher hasher{PasswordHasher::Limits::Minimum()};
};

TEST_F(AccountStoreTest, MissingFileIsAnEmptyStore) {
    AccountStore store(file);
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    EXPECT_TRUE(store.Accounts().empty());
}

TEST_F(AccountStoreTest, SavedAccountsComeBackWithEveryFieldAndNoSecretInTheFile) {
    Account alice = Named("alice", hasher, "alice-secret");
    alice.DigitsHash = *hasher.Hash("90210");
    alice.Race = 3;
    alice.Sex = "f";
    alice.AccountLevel = 8;
    alice.Spawn = SpawnPlace{2, -12.5, 0.25, 400.0};
    alice.BattleId = "b77";
    alice.Craft = CraftWork{"13", 20.0, 7.5};
    alice.Spells = {"10005", "10018"};
    {
        // The inner scope destroys this store before the file is examined and opened again, so
        // nothing below can be answered from its memory.
        AccountStore store(file);
        store.Put(alice);
        store.Put(Named("bob", hasher, "bob-secret"));
        std::string error;
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    // A committed change may still be only in the write-ahead log.
    const std::string text = ReadAll(file) + ReadAll(file.string() + "-wal");
    for (const char* secret : {"alice-secret", "bob-secret", "90210"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(std::filesystem::status(file).permissions(), Platform::Storage::AtomicFile::PrivateMode);

    // A second store has to read the accounts from disk, which is what makes the field checks
    // below meaningful.
    AccountStore reloaded(file);
    ASSERT_TRUE(reloaded.Load());
    ASSERT_EQ(reloaded.Accounts().size(), 2u);
    const Account* back = reloaded.FindByLogin("alice");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(PasswordHasher::Verify(back->PasswordHash, "alice-secret"));
    EXPECT_TRUE(PasswordHasher::Verify(back->DigitsHash, "90210"));
    EXPECT_EQ(back->Race, 3);
    EXPECT_EQ(back->Sex, "f");
    EXPECT_EQ(back->AccountLevel, 8);
    EXPECT_EQ(back->Spawn.Map, 2);
    EXPECT_DOUBLE_EQ(back->Spawn.X, -12.5);
    EXPECT_DOUBLE_EQ(back->Spawn.Z, 400.0);
    EXPECT_EQ(back->BattleId, "b77");
    ASSERT_TRUE(back->Craft.has_value());
    EXPECT_EQ(back->Craft->Work, "13");
    EXPECT_DOUBLE_EQ(back->Craft->Remaining, 7.5);
    EXPECT_EQ(back->Spells, (std::vector<std::string>{"10005", "10018"}));
    // Bob was saved without a battle. The value must come back absent, not as an empty string,
    // because the two differ for code that tests has_value.
    EXPECT_FALSE(reloaded.FindByLogin("bob")->BattleId.has_value());
    EXPECT_TRUE(reloaded.FindByLogin("bob")->Spells.empty());
}

TEST_F(AccountStoreTest, UidsAreUniqueAndReplacingALoginKeepsItsUid) {
    AccountStore store(file);
    EXPECT_EQ(store.Put(Named("alice", hasher, "one")), AccountStore::PutResult::Added);
    EXPECT_EQ(store.Put(Named("bob", hasher, "two")), AccountStore::PutResult::Added);
    // Taken as a copy, because the Put below replaces the account this string belongs to.
    const std::string aliceUid = store.FindByLogin("alice")->Uid;
    EXPECT_EQ(aliceUid, std::to_string(AccountStore::FirstUid));
    EXPECT_NE(store.FindByLogin("bob")->Uid, aliceUid);

    // The replacement carries no uid. Put finds the held account by login, takes over the new hash
    // and race, and keeps the uid that was already given out.
    Account replacement = Named("alice", hasher, "new password");
    replacement.Race = 5;
    EXPECT_EQ(store.Put(replacement), AccountStore::PutResult::Replaced);
    ASSERT_EQ(store.Accounts().size(), 2u);
    const Account* alice = store.FindByLogin("alice");
    EXPECT_EQ(alice->Uid, aliceUid);
    EXPECT_EQ(alice->Race, 5);
    EXPECT_TRUE(PasswordHasher::Verify(alice->PasswordHash, "new password"));
    EXPECT_FALSE(PasswordHasher::Verify(alice->PasswordHash, "one"));
    // Compares addresses: both lookups must lead to the same held account, not to equal copies.
    EXPECT_EQ(store.FindByUid(aliceUid), alice);
}

TEST_F(AccountStoreTest, NewUidsFollowTheHighestOneInTheFile) {
    // The file's own "nextuid" of 100 lags behind the uid 250 already in use. The next uid must be
    // 250 + 1 = 251, since trusting the counter could hand out numbers that accounts already have.
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(
        legacy, R"({"version":1,"nextuid":100,"accounts":[{"login":"old","uid":"250","pwhash":")" +
                    *hasher.Hash("x") + R"("}]})"));
    AccountStore store(file);
    ASSERT_TRUE(store.Load());
    store.Put(Named("new", hasher, "y"));
    EXPECT_EQ(store.FindByLogin("new")->Uid, "251");
}

TEST_F(AccountStoreTest, UnusableEntriesAreSkippedAndTheRestLoads) {
    const std::string hash = *hasher.Hash("x");
    // Six entries go in and one comes out. The repeated "good" shows that the first entry with a
    // login wins, as uid 101 stays and 104 is dropped. The bare 42 is not an object at all, and
    // like the others it costs its own entry and not the load.
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(
        legacy, R"({"accounts":[{"login":"good","uid":"101","pwhash":")" + hash + R"("},)" +
                    R"({"login":"","uid":"102","pwhash":")" + hash + R"("},)" +     // no login
                    R"({"login":"nohash","uid":"103"},)" +                          // no hash
                    R"({"login":"good","uid":"104","pwhash":")" + hash + R"("},)" + // repeated login
                    R"({"login":"typed","uid":"105","pwhash":")" + hash +
                    R"(","race":"many"},)" + // bad value
                    R"(42]})"));
    AccountStore store(file);
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    ASSERT_EQ(store.Accounts().size(), 1u);
    EXPECT_EQ(store.Accounts().front().Uid, "101");
}

TEST_F(AccountStoreTest, ADamagedFileFailsWithItsNameAndKeepsNothing) {
    // These fail the whole load, unlike a bad entry: text that is not JSON, a root that is an
    // array, and an "accounts" value that is an object where a list is needed.
    for (const char* text : {"not json", "[1,2]", R"({"accounts":{}})"}) {
        ASSERT_TRUE(Platform::Storage::AtomicFile::Write(legacy, text));
        AccountStore store(file);
        std::string error;
        EXPECT_FALSE(store.Load(&error)) << text;
        EXPECT_NE(error.find("accounts.json"), std::string::npos) << error;
        // Nothing was taken over: the next start reads the file again.
        EXPECT_EQ(SqliteDatabase(file).UserVersion(), 0) << text;
    }
}

TEST_F(AccountStoreTest, ReloadPicksUpAccountsWrittenByAnotherProcessOnly) {
    AccountStore server(file);
    server.Put(Named("alice", hasher, "a"));
    ASSERT_TRUE(server.Save());

    server.ReloadIfChanged(); // nothing changed: the held accounts stay
    EXPECT_NE(server.FindByLogin("alice"), nullptr);

    // A second store on the same file plays the other process. It loads first, so it holds alice
    // as well when it adds bob and saves.
    AccountStore tool(file);
    ASSERT_TRUE(tool.Load());
    tool.Put(Named("bob", hasher, "b"));
    ASSERT_TRUE(tool.Save());
    // The other store's save does not reach the held accounts by itself. Bob appears after the
    // reload and not before.
    EXPECT_EQ(server.FindByLogin("bob"), nullptr);
    server.ReloadIfChanged();
    EXPECT_NE(server.FindByLogin("bob"), nullptr);

    // A row that does not read as an account is skipped; the others stay usable.
    SqliteDatabase(file).Execute("INSERT INTO accounts VALUES ('broken', '900', '{oops')");
    // The row was inserted with plain SQL, past the store's own checks, and its data is not valid
    // JSON. The reload has to get past it without losing bob.
    server.ReloadIfChanged();
    EXPECT_NE(server.FindByLogin("bob"), nullptr);
    EXPECT_EQ(server.FindByLogin("broken"), nullptr);
}

} // namespace
} // namespace TuvraServer
