/*
 * Tests the two kinds of settings: the application configuration, parsed from a packaged JSON
 * resource, and the launcher's choice, kept as JSON text in a key-value store. Both have a parsing
 * or loading step tested on local objects and a shared instance that is bound to its source first
 * and then loaded once. The store here keeps its values in memory and logs its calls, so tests can
 * check the order of reads and writes.
 */
#include "core/config/AppConfig.h"
#include "core/config/LauncherSettings.h"
#include "platform/json/JsonError.h"
#include "platform/storage/ISettingsStore.h"
#include "platform/storage/ResourceLocator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using TuvraClient::Base::AppConfig;
using TuvraClient::Launcher::LauncherSettings;

namespace {

// An in-memory store that records the order of what it is asked.
class RecordingStore : public Platform::Storage::ISettingsStore {
public:
    // Neither this nor DeleteKey is recorded, so the call lists expected below hold only gets,
    // sets and saves.
    bool HasKey(std::string_view key) const override { return Values.count(std::string(key)) > 0; }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        Calls.push_back("get " + std::string(key));
        auto it = Values.find(std::string(key));
        return it == Values.end() ? std::string(fallback) : it->second;
    }
    bool SetString(std::string_view key, std::string_view value) override {
        Calls.push_back("set " + std::string(key) + "=" + std::string(value));
        Values[std::string(key)] = std::string(value);
        return true;
    }
    void DeleteKey(std::string_view key) override { Values.erase(std::string(key)); }
    bool Save() override {
        Calls.push_back("save");
        return SaveSucceeds;
    }

    std::map<std::string, std::string> Values;
    // Mutable because GetString is const and still has to record its call.
    mutable std::vector<std::string> Calls;
    bool SaveSucceeds = true;
};

} // namespace

TEST(AppConfig, MembersMissingFromTheTextKeepTheirDefaults) {
    struct Case {
        const char* Json;
        std::string Host;
        std::string Key;
        bool DisableBattle;
        bool DisableBag;
        bool DisableHealBtn;
    };
    // An unknown member is skipped without error. The last row also sets DisableMagic and
    // DisableScan, which are parsed along with the rest but not compared.
    const Case cases[] = {
        {"{}", "", "", false, false, false},
        {R"({"Host":"ws://h:1/"})", "ws://h:1/", "", false, false, false},
        {R"({"Key":"k","DisableBag":true,"Unknown":5})", "", "k", false, true, false},
        {R"({"Host":"wss://x/","Key":"ключ","DisableBattle":true,"DisableBag":true,"DisableMagic":true,)"
         R"("DisableScan":true,"DisableHealBtn":true})",
         "wss://x/", "ключ", true, true, true},
    };
    for (const auto& c : cases) {
        AppConfig config = AppConfig::Parse(c.Json);
        EXPECT_EQ(config.Host, c.Host) << c.Json;
        EXPECT_EQ(config.Key, c.Key) << c.Json;
        EXPECT_EQ(config.DisableBattle, c.DisableBattle) << c.Json;
        EXPECT_EQ(config.DisableBag, c.DisableBag) << c.Json;
        EXPECT_EQ(config.DisableHealBtn, c.DisableHealBtn) << c.Json;
    }
}

TEST(AppConfig, ThePictureSiteAndTheClockDefaultToTheGameServerOverHttp) {
    struct Case {
        const char* Json;
        const char* Site;
        const char* Clock;
    };
    const Case cases[] = {
        {R"({"Host":"ws://127.0.0.1:7357/"})", "http://127.0.0.1:7357/", "http://127.0.0.1:7357/"},
        {R"({"Host":"wss://game.test/"})", "https://game.test/", "https://game.test/"},
        {R"({"Host":"ws://127.0.0.1:7357/","SiteAddress":"https://pics.test/","WebServiceUrl":"http://time.test/"})",
         "https://pics.test/", "http://time.test/"},
    };
    for (const Case& c : cases) {
        const AppConfig config = AppConfig::Parse(c.Json);
        EXPECT_EQ(config.SiteAddress, c.Site) << c.Json;
        EXPECT_EQ(config.WebServiceUrl, c.Clock) << c.Json;
    }
}

TEST(AppConfig, BadTextFailsWithTheKeyNamed) {
    EXPECT_THROW(AppConfig::Parse("not json"), Platform::Json::JsonError);
    // This text is valid JSON with the wrong type for Host. The exception is caught by hand
    // because its message matters too: it has to contain the key. FAIL is reached only if nothing
    // was thrown.
    try {
        AppConfig::Parse(R"({"Host":{"nested":1}})");
        FAIL() << "an object for a text member must fail";
    } catch (const Platform::Json::JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("Host"), std::string::npos) << error.what();
    }
}

TEST(AppConfig, ConfigIsLoadedOnceFromTheBoundResources) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("tuvra-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "app_config.json") << R"({"Host":"ws://127.0.0.1:1/","Key":"abc"})";
    Platform::Storage::ResourceLocator resources(folder);
    // The resources have to be bound before the first call of Config, which reads from them.
    AppConfig::UseResources(resources);

    const AppConfig& first = AppConfig::Config();
    std::ofstream(folder / "app_config.json") << R"({"Host":"ws://changed/","Key":"x"})";
    const AppConfig& second = AppConfig::Config();

    // Comparing addresses proves that both calls return the same object, not merely equal values.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Host, "ws://127.0.0.1:1/");
    EXPECT_EQ(second.Key, "abc");
    std::filesystem::remove_all(folder);
}

TEST(AppConfig, PackagedConfigurationPointsAtTheLocalServer) {
    Platform::Storage::ResourceLocator resources(std::filesystem::path(TUVRA_SOURCE_DIR) / "assets");
    auto text = resources.LoadText(AppConfig::ResourceName);
    // Stops here if the resource is missing, as the next line dereferences the text.
    ASSERT_TRUE(text);
    AppConfig config = AppConfig::Parse(*text);
    EXPECT_EQ(config.Host, "ws://127.0.0.1:7357/");
    EXPECT_FALSE(config.Key.empty());
}

TEST(LauncherSettings, FirstStartStoresTheDefaultBeforeReadingItBack) {
    RecordingStore store;
    LauncherSettings settings = LauncherSettings::LoadOrCreate(store);
    EXPECT_EQ(settings.BattleType, 0);
    // The exact order matters: the default is written and saved first, and the value returned
    // comes from reading it back, so a first start and later ones share the same reading path.
    EXPECT_EQ(store.Calls,
              (std::vector<std::string>{"set app_settings={\"BattleType\":0}", "save", "get app_settings"}));
}

TEST(LauncherSettings, StoredChoiceIsReadBack) {
    RecordingStore store;
    store.Values["app_settings"] = R"({"BattleType":1})";
    EXPECT_EQ(LauncherSettings::LoadOrCreate(store).BattleType, 1);
    // With a stored value there is a single get: loading must not write or save anything.
    EXPECT_EQ(store.Calls, std::vector<std::string>{"get app_settings"});
}

TEST(LauncherSettings, UnreadableStoredTextGivesTheDefaultsAndKeepsTheText) {
    RecordingStore store;
    // Text where a number belongs makes the stored value unreadable. Loading then falls back to 0
    // instead of throwing, and the final check makes sure that the fallback did not overwrite what
    // was stored.
    store.Values["app_settings"] = R"({"BattleType":"three"})";
    EXPECT_EQ(LauncherSettings::LoadOrCreate(store).BattleType, 0);
    EXPECT_EQ(store.Values["app_settings"], R"({"BattleType":"three"})");
}

TEST(LauncherSettings, SettingsAreLoadedOnceAndSavedThroughTheBoundStore) {
    RecordingStore store;
    // Binding comes first, because both Settings and SaveSettings work on the bound store.
    LauncherSettings::UseStore(store);
    // Settings returns a reference to the shared instance, so this assignment is what SaveSettings
    // writes out, as compact JSON without blanks.
    LauncherSettings::Settings().BattleType = 1;
    LauncherSettings::SaveSettings();
    EXPECT_EQ(store.Values["app_settings"], R"({"BattleType":1})");
    EXPECT_EQ(&LauncherSettings::Settings(), &LauncherSettings::Settings());
}
