/*
 * Checks how a resource name, usually given without an extension, leads to a file. The locator
 * tries the name as it stands and then with its known extensions in the assets folder, and turns
 * to the generated folder only when nothing there matches. An override replaces this search for a
 * single name. Rejected names and missing files give nothing and a log line. The fixture fills a
 * temporary assets folder with files and folders that compete for the same name, so the content
 * returned tells which of them was chosen.
 */
#include "platform/storage/ResourceLocator.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using Platform::Storage::ResourceLocator;
using namespace StorageTests;
namespace fs = std::filesystem;

namespace {

class ResourceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(_root / "assets/app_config.json", "{\"Host\":\"packaged\"}");
        WriteFile(_root / "assets/mountains.txt", "mountains");
        WriteFile(_root / "assets/Prefabs/CharacterLabel.json", "label");
        WriteFile(_root / "assets/maps/0.bytes", "map0");
        // The exact name comes before any extension, so "bare" must not lead to bare.json.
        WriteFile(_root / "assets/bare", "bare wins");
        WriteFile(_root / "assets/bare.json", "bare.json");
        // Both files fit the name "order", and .json is tried before .txt.
        WriteFile(_root / "assets/order.txt", "order.txt");
        WriteFile(_root / "assets/order.json", "json before txt");
        // The file inside makes folder.json a folder, so the name "folder" has a match that cannot
        // be loaded.
        WriteFile(_root / "assets/folder.json/inside", "a folder is not a resource");
        // The exact name "levels" is a folder. It is passed over and the search goes on to
        // levels.json.
        WriteFile(_root / "assets/levels/inside", "a folder is not a resource");
        WriteFile(_root / "assets/levels.json", "levels.json past the folder");
        // With .txt added, "../secret" would reach this file if the name were let through.
        WriteFile(_root / "secret.txt", "outside the assets folder");
    }

    fs::path Assets() const { return _root / "assets"; }

    TempFolder _root;
    LogCapture _log;
};

} // namespace

TEST_F(ResourceLocatorTest, FindsNamesWithTheFirstMatchingExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"app_config", "{\"Host\":\"packaged\"}"},
        {"mountains", "mountains"},
        {"Prefabs/CharacterLabel", "label"},
        {"maps/0", "map0"},
        {"bare", "bare wins"},
        {"order", "json before txt"},
        {"mountains.txt", "mountains"},
        {"levels", "levels.json past the folder"},
    };
    ResourceLocator locator(Assets());
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(locator.LoadText(name), expected) << name;
    }
}

TEST_F(ResourceLocatorTest, LoadsBinaryResourcesByteForByte) {
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    const std::string bytes("\x00\xff\x10\x80", 4);
    WriteFile(Assets() / "maps/1.bytes", bytes);
    std::optional<std::vector<std::uint8_t>> loaded = ResourceLocator(Assets()).LoadBytes("maps/1");
    EXPECT_EQ(loaded, (std::vector<std::uint8_t>{0x00, 0xff, 0x10, 0x80}));
}

TEST_F(ResourceLocatorTest, MissingResourceGivesNothingAndAWarningNamingIt) {
    ResourceLocator locator(Assets());
    // The first name matches nothing, the second only the folder folder.json, the third only a
    // folder of that very name.
    for (const char* name : {"no_such_thing", "folder", "Prefabs"}) {
        EXPECT_EQ(locator.LoadText(name), std::nullopt) << name;
        EXPECT_EQ(locator.LoadBytes(name), std::nullopt) << name;
        EXPECT_NE(_log.Text().find("\"" + std::string(name) + "\""), std::string::npos) << name;
    }
}

TEST_F(ResourceLocatorTest, NamesThatLeaveTheAssetsFolderAreRejected) {
    ResourceLocator locator(Assets());
    // Joining a folder with an absolute path gives the absolute path alone, so this name would
    // reach secret.txt if it were accepted.
    const std::string absolute = (_root / "secret").string();
    // "maps/../mountains" would end at a file inside the assets folder and is refused all the
    // same: the two dots count, not where they lead. The explicit length of 10 keeps the zero byte
    // within the last name.
    for (const std::string& name :
         {std::string("../secret"), std::string("Prefabs/../../secret"), std::string("maps/../mountains"),
          absolute, std::string(), std::string("mount\0ains", 10)}) {
        EXPECT_EQ(locator.LoadText(name), std::nullopt) << name;
        EXPECT_EQ(locator.Find(name), std::nullopt) << name;
        EXPECT_NE(_log.Text().find("rejected the resource name \"" + name), std::string::npos) << name;
    }
}

TEST_F(ResourceLocatorTest, GeneratedResourcesAreFoundAfterThePackagedOnes) {
    WriteFile(_root / "generated/maps/center.bytes", "generated map");
    // The generated folder has the exact name and the assets folder only mountains.txt, which
    // still wins, because one folder is searched through before the next is asked.
    WriteFile(_root / "generated/mountains", "generated mountains");
    WriteFile(_root / "generated/order.txt", "generated order");
    ResourceLocator locator(Assets(), _root / "generated");
    EXPECT_EQ(locator.LoadText("maps/center"), "generated map");
    EXPECT_EQ(locator.LoadText("mountains"), "mountains") << "the assets folder is asked first";
    EXPECT_EQ(locator.LoadText("order"), "json before txt") << "every extension of the assets folder first";
    // This file does exist, so it is the two dots that make the lookup fail.
    EXPECT_EQ(locator.LoadText("../generated/mountains"), std::nullopt);
    EXPECT_EQ(locator.LoadText("maps/none"), std::nullopt);
    EXPECT_NE(_log.Text().find("generated folder " + (_root / "generated").string()), std::string::npos);
    EXPECT_EQ(ResourceLocator(Assets()).LoadText("maps/center"), std::nullopt) << "no generated folder given";
}

TEST_F(ResourceLocatorTest, OverrideReadsTheGivenFileAndOnlyIt) {
    WriteFile(_root / "mine.json", "{\"Host\":\"mine\"}");
    ResourceLocator locator(Assets());
    // The override goes by the name that callers ask for, without an extension, and leaves other
    // names alone.
    locator.SetOverride("app_config", _root / "mine.json");
    EXPECT_EQ(locator.LoadText("app_config"), "{\"Host\":\"mine\"}");
    EXPECT_EQ(locator.LoadText("mountains"), "mountains");

    // A missing override file is an error, not a reason to fall back to the packaged one.
    locator.SetOverride("app_config", _root / "gone.json");
    EXPECT_EQ(locator.LoadText("app_config"), std::nullopt);
    EXPECT_NE(_log.Text().find((_root / "gone.json").string()), std::string::npos);
}

TEST_F(ResourceLocatorTest, AssetsFolderIsFoundNextToTheProgramThenInTheInstallPrefix) {
    struct Case {
        const char* Name;
        std::vector<const char*> Folders;
        std::optional<const char*> Expected;
    };
    // The program's folder is bin under the prefix. Assets are looked for inside it first, then in
    // share/tuvra beside it.
    const Case cases[] = {
        {"next to the program", {"bin/assets"}, "bin/assets"},
        {"install prefix", {"share/tuvra/assets"}, "share/tuvra/assets"},
        {"next to the program wins", {"bin/assets", "share/tuvra/assets"}, "bin/assets"},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder prefix;
        fs::create_directories(prefix / "bin");
        for (const char* folder : c.Folders) {
            fs::create_directories(prefix / folder);
        }
        std::optional<fs::path> found = ResourceLocator::FindAssetsFolder(prefix / "bin");
        ASSERT_EQ(found.has_value(), c.Expected.has_value());
        if (found) {
            // Compared in canonical form, because one folder can be written in several ways, for
            // instance with ".." in its path.
            EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(prefix / *c.Expected));
        }
        // The generated folder is found the same way, under its own name.
        for (const char* folder : c.Folders) {
            std::string generated(folder);
            // "bin/assets" becomes "bin/generated": rfind takes the last match, and 6 is the
            // length of "assets".
            generated.replace(generated.rfind("assets"), 6, "generated");
            fs::create_directories(prefix / generated);
        }
        std::optional<fs::path> generated = ResourceLocator::FindGeneratedFolder(prefix / "bin");
        ASSERT_EQ(generated.has_value(), c.Expected.has_value());
        if (generated) {
            EXPECT_EQ(generated->filename(), "generated");
            // Both results were asserted to match Expected, so found holds a value here too. The
            // two folders have to lie side by side.
            EXPECT_EQ(fs::weakly_canonical(generated->parent_path()),
                      fs::weakly_canonical(found->parent_path()));
        }
    }
}

TEST(ResourceLocatorBuild, PackagedConfigurationIsReachableFromTheBuiltPrograms) {
    // Searches from the folder given by the build instead of a temporary one, so it fails when the
    // real assets are out of the programs' reach.
    std::optional<fs::path> assets = ResourceLocator::FindAssetsFolder(TUVRA_BIN_DIR);
    ASSERT_TRUE(assets);
    std::optional<std::string> config = ResourceLocator(*assets).LoadText("app_config");
    ASSERT_TRUE(config);
    // Only the presence of the key is checked, so the packaged host can change without touching
    // this test.
    EXPECT_NE(config->find("\"Host\""), std::string::npos);
}
