/*
 * Checks a store of string settings that works in memory and writes its JSON file only on Save. A
 * new store over the same folder reads that file, so the tests save with one store and look at the
 * result with another. A save that fails must leave the old file whole and the values in memory,
 * ready for another try. A file that cannot be parsed is copied aside and counts as empty, and the
 * captured log has to tell about it.
 */
#include "platform/storage/SettingsStore.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using Platform::Storage::DataFolder;
using Platform::Storage::SettingsStore;
using namespace StorageTests;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    DataFolder Folder() const { return DataFolder(_root / "data"); }
    fs::path File() const { return _root / "data/settings.json"; }

    TempFolder _root;
    LogCapture _log;
};

} // namespace

TEST_F(SettingsStoreTest, ValuesRoundTripThroughTheFile) {
    // The values cover what a JSON writer has to escape or carry through: JSON inside a string,
    // quotes and backslashes, line ends, control characters with a zero byte among them, letters
    // outside ASCII in keys as well, and a character beyond the 16-bit range.
    const std::pair<std::string, std::string> cases[] = {
        {"login", "Игрок_Север"},
        {"app_settings", "{\"BattleType\":1}"},
        {"quotes", "say \"привет\" \\ back\\slash"},
        {"lines", "first\nsecond\r\n\tindented"},
        {"controls", std::string("bell\x07 nul\0 esc\x1b", 14)},
        {"empty", ""},
        {"ключ с пробелом", "значение"},
        {"emoji", "\xf0\x9f\x8c\xb2 tree"},
    };
    {
        SettingsStore store(Folder());
        for (const auto& [key, value] : cases) {
            ASSERT_TRUE(store.SetString(key, value)) << key;
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reloaded(Folder());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reloaded.HasKey(key)) << key;
        // The default differs from the stored values, so an empty setting cannot be taken for a
        // missing one.
        EXPECT_EQ(reloaded.GetString(key, "absent"), value) << key;
    }
    // A normal round trip logs nothing, and neither does the first start without a file.
    EXPECT_EQ(_log.Text(), "");
}

TEST_F(SettingsStoreTest, OnlySavedChangesPersistAndDeletesToo) {
    {
        SettingsStore store(Folder());
        EXPECT_FALSE(store.HasKey("login"));
        EXPECT_EQ(store.GetString("login", "fallback"), "fallback");
        store.SetString("login", "first");
        store.SetString("password", "old plain value");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Permissions(_root / "data"), fs::perms::owner_all); // made on demand, private
    }
    {
        SettingsStore store(Folder());
        store.DeleteKey("password");
        // Deleting a key that is not there does no harm.
        store.DeleteKey("never there");
        store.SetString("login", "second");
        ASSERT_TRUE(store.Save());
        // Comes after Save, and closing the store does not write, so the file keeps "second".
        store.SetString("login", "unsaved");
    }
    SettingsStore store(Folder());
    EXPECT_EQ(store.GetString("login"), "second");
    EXPECT_FALSE(store.HasKey("password"));
}

TEST_F(SettingsStoreTest, FailedSaveKeepsValuesInMemoryForALaterSave) {
    struct Case {
        const char* Name;
        // Differs between the cases because the first blocks the settings file and the second the
        // folder that should hold it.
        const char* DataFolder;
        void (*Block)(const fs::path& root);
        void (*Unblock)(const fs::path& root);
    };
    const Case cases[] = {
        {"settings file is a folder", "data",
         [](const fs::path& r) { fs::create_directories(r / "data/settings.json"); },
         [](const fs::path& r) { fs::remove(r / "data/settings.json"); }},
        {"data folder's parent is a file", "data/inner",
         [](const fs::path& r) { WriteFile(r / "data", "x"); },
         [](const fs::path& r) { fs::remove(r / "data"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder root;
        DataFolder folder(root / c.DataFolder);
        c.Block(root.Path());
        SettingsStore store(folder);
        store.SetString("login", "Игрок");
        EXPECT_FALSE(store.Save());
        EXPECT_NE(_log.Text().find("settings: not saved: "), std::string::npos);
        EXPECT_EQ(store.GetString("login"), "Игрок");

        // The failed save did not drop the value, so the same store can save it now without
        // setting it again.
        c.Unblock(root.Path());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(folder).GetString("login"), "Игрок");
    }
}

TEST_F(SettingsStoreTest, WriteFailingPartWayLeavesThePreviousFileIntact) {
    SettingsStore store(Folder());
    store.SetString("login", "old");
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadFile(File());

    store.SetString("login", "a new login long enough to pass the limit");
    {
        // The limit is the size of the saved file. The new login has 41 characters against 3 in
        // "old", so the new JSON cannot fit and the write stops part way.
        FileSizeLimit limit(saved.size());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadFile(File()), saved);
    // The file still has the old login while the first store holds the new one, which its next
    // Save writes.
    EXPECT_EQ(SettingsStore(Folder()).GetString("login"), "old");

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(Folder()).GetString("login"), "a new login long enough to pass the limit");
}

TEST_F(SettingsStoreTest, CorruptFileIsCopiedAsideAndLeftUntilTheNextSave) {
    // An empty file is not a JSON object and counts as corrupt, unlike a file that does not exist.
    // The bytes 0xff and 0xfe do not occur in valid UTF-8.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", "{\"login\": \"Игр"},
        {"not an object", "[\"login\", \"x\"]"},
        {"not UTF-8", "{\"login\": \"\xff\xfe\"}"},
        {"empty", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder root;
        DataFolder folder(root / "data");
        WriteFile(root / "data/settings.json", content);

        SettingsStore store(folder);
        EXPECT_FALSE(store.HasKey("login"));
        EXPECT_NE(_log.Text().find("starting with no stored settings"), std::string::npos);
        EXPECT_EQ(ReadFile(root / "data/settings.json.bad"), content);
        // The bad file is copied, not moved: the original stays in place until Save replaces it.
        EXPECT_EQ(ReadFile(root / "data/settings.json"), content);

        store.SetString("login", "fresh");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(folder).GetString("login"), "fresh");
        // Saving replaces the settings file alone, so the copy is still there to recover values
        // from.
        EXPECT_EQ(ReadFile(root / "data/settings.json.bad"), content);
    }
}

TEST_F(SettingsStoreTest, MembersThatAreNotStringsAreSkippedWithAWarning) {
    WriteFile(File(),
              "{\"login\": \"kept\", \"count\": 5, \"nested\": {\"a\": \"b\"}, \"login2\": \"also\"}");
    SettingsStore store(Folder());
    EXPECT_EQ(store.GetString("login"), "kept");
    // This member comes after the skipped ones, so skipping does not end the load.
    EXPECT_EQ(store.GetString("login2"), "also");
    EXPECT_FALSE(store.HasKey("count"));
    EXPECT_FALSE(store.HasKey("nested"));
    EXPECT_NE(_log.Text().find("\"count\""), std::string::npos);
    // A member of the wrong type does not make the file corrupt, so no copy is made.
    EXPECT_FALSE(fs::exists(_root / "data/settings.json.bad"));
}

TEST_F(SettingsStoreTest, InvalidUtf8IsRefusedSoTheFileStaysReadable) {
    SettingsStore store(Folder());
    // 0xc3 begins a character of two bytes, and "(" cannot be the second. Keys are held to the
    // same rule as values.
    EXPECT_FALSE(store.SetString("login", "\xc3("));
    EXPECT_FALSE(store.SetString("\xff", "value"));
    EXPECT_FALSE(store.HasKey("login"));
    // Had either string reached the file, the next load would treat the whole file as corrupt, and
    // this value would be lost with it.
    store.SetString("kept", "yes");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(Folder()).GetString("kept"), "yes");
}
