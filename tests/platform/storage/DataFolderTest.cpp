/*
 * Checks where the data folder is placed and how it is made. Resolve chooses a path from an
 * explicit folder, the XDG data folder or the home folder, and Ensure then creates it on disk. The
 * candidates are passed in as arguments, so the results do not depend on the environment of the
 * test run.
 */
#include "platform/storage/DataFolder.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using Platform::Storage::DataFolder;
using namespace StorageTests;
namespace fs = std::filesystem;

TEST(DataFolder, ResolutionOrderIsExplicitThenXdgThenHome) {
    struct Case {
        const char* Name;
        std::optional<std::string> Explicit;
        std::optional<std::string> Xdg;
        std::optional<std::string> Home;
        std::optional<std::string> Expected;
    };
    // In "/srv//data/./x/.." the doubled slash and the single dot go, and x cancels with the two
    // dots: /srv/data, with no slash at the end. An unusable XDG value is passed over in favour of
    // the home folder, but an empty explicit folder is an error, since falling back would hide the
    // caller's mistake.
    const Case cases[] = {
        {"explicit wins", "/srv/data", "/xdg", "/home/u", "/srv/data"},
        {"explicit is normalised", "/srv//data/./x/..", "/xdg", "/home/u", "/srv/data"},
        {"xdg before home", std::nullopt, "/xdg", "/home/u", "/xdg/tuvra"},
        {"relative xdg is ignored", std::nullopt, "rel/xdg", "/home/u", "/home/u/.local/share/tuvra"},
        {"empty xdg is ignored", std::nullopt, "", "/home/u", "/home/u/.local/share/tuvra"},
        {"home alone", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/tuvra"},
        {"nothing to go on", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"empty explicit is an error", "", "/xdg", "/home/u", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        std::optional<DataFolder> folder = DataFolder::Resolve(c.Explicit, {c.Xdg, c.Home}, &error);
        // Asserted and not just expected, because Expected is dereferenced below.
        ASSERT_EQ(folder.has_value(), c.Expected.has_value());
        if (folder) {
            EXPECT_EQ(folder->Path(), fs::path(*c.Expected));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(DataFolder, RelativeExplicitFolderIsTakenFromTheCurrentFolder) {
    std::optional<DataFolder> folder = DataFolder::Resolve("some/data", {std::nullopt, "/home/u"});
    ASSERT_TRUE(folder);
    // A relative path is accepted here, unlike a relative XDG value.
    EXPECT_EQ(folder->Path(), fs::current_path() / "some" / "data");
}

TEST(DataFolder, EnsureCreatesMissingFoldersPrivateAndIsRepeatable) {
    TempFolder root;
    DataFolder folder(root / "share/deeper/tuvra");
    std::string error;
    ASSERT_TRUE(folder.Ensure(&error)) << error;
    // The second call finds the folder in place and has to accept it.
    ASSERT_TRUE(folder.Ensure(&error)) << error;
    // Each folder made on the way is private, not just the last one.
    for (const char* made : {"share", "share/deeper", "share/deeper/tuvra"}) {
        EXPECT_EQ(Permissions(root / made), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(folder.File("settings.json"), root / "share/deeper/tuvra/settings.json");
}

TEST(DataFolder, EnsureNamesWhatIsInTheWay) {
    for (const char* blocked : {"tuvra", "parent"}) {
        SCOPED_TRACE(blocked);
        TempFolder root;
        WriteFile(root / blocked, "not a folder");
        // The file stands either where the data folder should be or where its parent should be.
        // The message has to name that file and not the folder asked for.
        DataFolder folder(std::string(blocked) == "tuvra" ? root / "tuvra" : root / "parent/tuvra");
        std::string error;
        EXPECT_FALSE(folder.Ensure(&error));
        EXPECT_NE(error.find((root / blocked).string() + " exists and is not a folder"), std::string::npos)
            << error;
    }
}
