/*
 * Checks a credential store that seals its secrets in one file and keeps the key in another beside
 * it. Secrets are written through one store and read back through a new one over the same folder,
 * so that the answer comes from disk and not from memory. The tests also search the raw files and
 * the captured log, since neither may show a secret, and damage either file to see that the store
 * starts again with an empty table.
 */
#include "platform/storage/FileCredentialStore.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using Platform::Storage::DataFolder;
using Platform::Storage::FileCredentialStore;
using namespace StorageTests;
namespace fs = std::filesystem;

namespace {

// Quotes, spaces and letters of more than one byte would show any mistake in escaping or encoding.
const std::string Password = "Пароль \"секрет\" 42";
const std::string Code = "7391";

class FileCredentialStoreTest : public ::testing::Test {
protected:
    // Gives an equal folder on each call, so the separate stores in a test share the same two
    // files.
    DataFolder Folder() const { return DataFolder(_root / "data"); }
    fs::path DataFile() const { return _root / "data" / FileCredentialStore::FileName; }
    fs::path KeyFile() const { return _root / "data" / FileCredentialStore::KeyFileName; }

    TempFolder _root;
    LogCapture _log;
};

} // namespace

TEST_F(FileCredentialStoreTest, SecretsRoundTripAcrossInstances) {
    {
        // The block ends this store, so the one after it has to read the file.
        FileCredentialStore store(Folder());
        ASSERT_TRUE(store.Set("pwd", "first"));
        ASSERT_TRUE(store.Set("digpwd", Code));
        ASSERT_TRUE(store.Set("pwd", Password)); // replaces
        ASSERT_TRUE(store.Set("empty", ""));
    }
    FileCredentialStore store(Folder());
    EXPECT_EQ(store.Get("pwd"), Password);
    EXPECT_EQ(store.Get("digpwd"), Code);
    // A stored empty secret is not the same as no secret: one gives "", the other nothing.
    EXPECT_EQ(store.Get("empty"), "");
    EXPECT_EQ(store.Get("unknown"), std::nullopt);

    EXPECT_TRUE(store.Remove("pwd"));
    // Removing a key again, or one that was never stored, succeeds, because the key is absent
    // afterwards either way.
    EXPECT_TRUE(store.Remove("pwd"));
    EXPECT_TRUE(store.Remove("never stored"));
    EXPECT_EQ(FileCredentialStore(Folder()).Get("pwd"), std::nullopt);
    EXPECT_EQ(FileCredentialStore(Folder()).Get("digpwd"), Code);
}

TEST_F(FileCredentialStoreTest, NoFileOrLogHoldsASecretOrItsKeyName) {
    FileCredentialStore store(Folder());
    ASSERT_TRUE(store.Set("pwd", Password));
    ASSERT_TRUE(store.Set("digpwd", Code));
    // Kept for comparison: the next line stores a value that is already there, so the table stays
    // the same and only the sealing can change the bytes.
    const std::string firstSeal = ReadFile(DataFile());
    ASSERT_TRUE(store.Set("digpwd", Code));

    // Exactly these two files: no temporary stays behind after three writes.
    EXPECT_EQ(Listing(_root / "data"),
              (std::vector<std::string>{std::string(FileCredentialStore::FileName),
                                        std::string(FileCredentialStore::KeyFileName)}));
    for (const fs::path& file : {DataFile(), KeyFile()}) {
        const std::string content = ReadFile(file);
        // The key name is searched for too, and so is the first word of the password alone, which
        // would reveal a secret written in part.
        for (const std::string& plain : {Password, Code, std::string("digpwd"), std::string("Пароль")}) {
            EXPECT_EQ(content.find(plain), std::string::npos) << file << " holds " << plain;
        }
        EXPECT_EQ(Permissions(file), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
    // Each write seals with a fresh nonce: the same table never gives the same bytes twice.
    EXPECT_NE(ReadFile(DataFile()), firstSeal);
    EXPECT_EQ(_log.Text().find(Code), std::string::npos);
    EXPECT_EQ(_log.Text().find("Пароль"), std::string::npos);
}

TEST_F(FileCredentialStoreTest, DamagedStorageReadsAsEmptyAndCanBeWrittenAgain) {
    struct Case {
        const char* Name;
        void (*Damage)(const fs::path& data, const fs::path& key);
    };
    // The first three cases damage the data file, the last three the key file. The result is the
    // same, because the data opens only with the key that sealed it.
    const Case cases[] = {
        {"flipped byte",
         [](const fs::path& data, const fs::path&) {
             std::string bytes = ReadFile(data);
             // One changed bit must be noticed, not give back a slightly different secret.
             bytes[bytes.size() - 3] ^= 0x01;
             WriteFile(data, bytes);
         }},
        {"truncated",
         [](const fs::path& data, const fs::path&) { WriteFile(data, ReadFile(data).substr(0, 20)); }},
        {"foreign header",
         [](const fs::path& data, const fs::path&) {
             std::string bytes = ReadFile(data);
             bytes[0] = 'X';
             WriteFile(data, bytes);
         }},
        {"key file lost", [](const fs::path&, const fs::path& key) { fs::remove(key); }},
        {"key file damaged", [](const fs::path&, const fs::path& key) { WriteFile(key, "short"); }},
        {"other key", [](const fs::path&, const fs::path& key) { WriteFile(key, std::string(32, 'k')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder root;
        DataFolder folder(root / "data");
        // Creates both files, so that each case has something to damage.
        ASSERT_TRUE(FileCredentialStore(folder).Set("pwd", Password));
        c.Damage(root / "data" / FileCredentialStore::FileName,
                 root / "data" / FileCredentialStore::KeyFileName);

        FileCredentialStore store(folder);
        EXPECT_EQ(store.Get("pwd"), std::nullopt);
        EXPECT_TRUE(store.Set("digpwd", Code));
        EXPECT_EQ(FileCredentialStore(folder).Get("digpwd"), Code);
        // The write started a new table, so the old password does not come back beside the new
        // entry.
        EXPECT_EQ(FileCredentialStore(folder).Get("pwd"), std::nullopt);
    }
    EXPECT_EQ(_log.Text().find("Пароль"), std::string::npos);
}

TEST_F(FileCredentialStoreTest, UnwritableFolderFailsCleanly) {
    WriteFile(_root / "data", "a file where the folder should be");
    // The folder's parent is a plain file, so the folder cannot be created.
    FileCredentialStore store(DataFolder(_root / "data/tuvra"));
    EXPECT_FALSE(store.Set("pwd", Password));
    // A refused secret is not kept in memory either, so Get agrees with the result of Set.
    EXPECT_EQ(store.Get("pwd"), std::nullopt);
    EXPECT_NE(_log.Text().find("credentials: not stored: "), std::string::npos);
}
