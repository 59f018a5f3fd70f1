// The Debian package `make package` makes, unpacked with dpkg-deb into a folder of its own: the client and
// the server run from there, with nothing of the build tree beside them, so they only find what the
// package carries under usr/share/tuvra.
#include "e2e/DriverRun.h"
#include "e2e/support/ChildProcess.h"
#include "e2e/support/ServerProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace TuvraTests {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// One package for every case of the program: making it is the slow part.
class PackageEndToEndTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* base = std::getenv("TMPDIR");
        Folder = fs::path(base && *base ? base : "/tmp") / ("tuvra-package-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // The same configuration `make package` runs, written to a folder of the test's own so the build
        // folder is left as it was.
        const int made =
            ChildProcess::Run({TUVRA_CPACK_COMMAND, "-G", "DEB", "--config",
                               TUVRA_BUILD_DIR "/CPackConfig.cmake", "-B", (Folder / "out").string()},
                              (Folder / "cpack.log").string());
        ASSERT_EQ(made, 0) << ReadAll(Folder / "cpack.log");
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder / "out")) {
            if (entry.path().extension() == ".deb") {
                Package = entry.path();
            }
        }
        ASSERT_FALSE(Package.empty()) << "cpack made no .deb in " << (Folder / "out");
        const fs::path root = Folder / "root";
        ASSERT_EQ(ChildProcess::Run({"dpkg-deb", "-x", Package.string(), root.string()}), 0);
        Root = root;
    }

    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    void SetUp() override {
        if (Root.empty()) {
            GTEST_FAIL() << "no package was made";
        }
    }

    // One field of the package's control file.
    static std::string ControlField(const std::string& field) {
        ChildProcess query({"dpkg-deb", "-f", Package.string(), field}, ChildProcess::Output::Pipe);
        std::string value;
        while (const auto line = query.ReadLine(std::chrono::seconds(30))) {
            value += *line;
        }
        EXPECT_EQ(query.Wait(), 0);
        return value;
    }

    static inline fs::path Folder;
    static inline fs::path Package;
    static inline fs::path Root;
};

TEST_F(PackageEndToEndTest, HoldsTheProgramsTheirDataAndTheDesktopEntryButNotTheBuildTools) {
    const char* const present[] = {
        "usr/bin/tuvra",
        "usr/bin/tuvra-server",
        "usr/share/tuvra/assets/app_config.json",
        "usr/share/tuvra/generated/maps/center.bytes",
        "usr/share/tuvra/generated/mountains.txt",
        "usr/share/tuvra/generated/packaged/tuvra.png",
        "usr/share/tuvra/pictures/coins.png",
        "usr/share/tuvra/server-data/battle.json",
        "usr/share/applications/tuvra.desktop",
        "usr/share/icons/hicolor/256x256/apps/tuvra.png",
        "usr/share/doc/tuvra/changelog.gz",
    };
    for (const char* path : present) {
        EXPECT_TRUE(fs::is_regular_file(Root / path)) << path;
    }
    for (const char* tool :
         {"tuvra-mapgen", "tuvra-picgen", "tuvra-mountaingen", "tuvra-chargen", "loadbots"}) {
        EXPECT_FALSE(fs::exists(Root / "usr/bin" / tool)) << tool << " is a build tool";
    }
    const std::string entry = ReadAll(Root / "usr/share/applications/tuvra.desktop");
    EXPECT_THAT(entry, HasSubstr("\nExec=tuvra\n"));
    EXPECT_THAT(entry, HasSubstr("\nIcon=tuvra\n"));
}

TEST_F(PackageEndToEndTest, DependsOnTheLibrariesItLinksAndOpens) {
    const std::string depends = ControlField("Depends");
    // Linked (found by dpkg-shlibdeps) and opened at run time (named by hand).
    for (const char* package :
         {"libsdl2", "libsqlite3", "libssl", "libgl1", "libegl1", "fonts-dejavu-core"}) {
        EXPECT_THAT(depends, HasSubstr(package));
    }
    EXPECT_EQ(ControlField("Package"), "tuvra");
}

TEST_F(PackageEndToEndTest, TheUnpackedClientPlaysTheHeadlessDemoAgainstTheUnpackedServer) {
    ServerProcess::Options options;
    options.Accounts = {{"hero", "hero123", "2468", 1, "m", 8}};
    options.Program = Root / "usr/bin/tuvra-server";
    ServerProcess server(options);

    const ClientRun run = RunScript(server, ReadAll(fs::path(TUVRA_SOURCE_DIR) / "scripts/demo-login.txt"),
                                    {.Program = Root / "usr/bin/tuvra"});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 1u);
    EXPECT_THAT(run.States[0], HasSubstr(R"("state":"GameplayState")"));
    EXPECT_THAT(run.Errors, Not(HasSubstr("no assets folder")));
    EXPECT_THAT(run.Errors, Not(HasSubstr("no resource")));
}

} // namespace
} // namespace TuvraTests
