/*
 * Checks how a window placement survives being written to disk, and when a stored position is
 * still usable. The file tests save or write text at one path in a temporary folder and load it
 * again, expecting either the same values or a complete set of defaults. The display test needs no
 * file and works on plain rectangles.
 */
#include "platform/render/WindowPlacement.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Platform::Render {
namespace {

class WindowPlacementFile : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("tuvra-window-placement-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path File() const { return _folder / WindowPlacement::FileName; }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a Load follows. Each call replaces the earlier text.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }

private:
    std::filesystem::path _folder;
};

TEST_F(WindowPlacementFile, ReadsBackWhatWasKept) {
    WindowPlacement placed;
    placed.Width = 1600;
    placed.Height = 900;
    // A negative X is a real position, as on a display to the left of the main one, and must not
    // be taken for a missing value.
    placed.X = -1200;
    placed.Y = 40;
    placed.Fullscreen = true;
    WindowPlacement unplaced;
    unplaced.Width = 800;
    unplaced.Height = 600;
    // The second save goes over the first at the same path, so the position and fullscreen flag of
    // the first must not linger.
    for (const WindowPlacement& kept : {placed, unplaced}) {
        ASSERT_TRUE(kept.Save(File()));
        EXPECT_EQ(WindowPlacement::Load(File()), kept);
    }
}

TEST_F(WindowPlacementFile, AMissingFileGivesTheDefaults) {
    EXPECT_EQ(WindowPlacement::Load(File()), WindowPlacement{});
}

TEST_F(WindowPlacementFile, AnUnusableFileGivesTheDefaults) {
    // One bad field rejects the whole file: a good 1600 by 900 with an X but no Y still loads as
    // the defaults, not as that size without a position. Wrong types, a missing width and sizes
    // out of range at either end count the same.
    const std::vector<std::string> damaged = {
        "",
        "{\"width\": 1600, \"height\"",
        "[1600, 900]",
        "{\"height\": 900}",
        "{\"width\": \"1600\", \"height\": 900}",
        "{\"width\": 100, \"height\": 900}",
        "{\"width\": 1600, \"height\": 900000}",
        "{\"width\": 1600, \"height\": 900, \"x\": 10}",
        "{\"width\": 1600, \"height\": 900, \"x\": 10, \"y\": null}",
        "{\"width\": 1600, \"height\": 900, \"fullscreen\": \"yes\"}",
    };
    for (const std::string& text : damaged) {
        Write(text);
        EXPECT_EQ(WindowPlacement::Load(File()), WindowPlacement{}) << text;
    }
}

TEST_F(WindowPlacementFile, AFolderInThePlaceOfTheFileGivesTheDefaults) {
    // The path exists but cannot be read as a file, which is a different failure from a missing
    // one.
    std::filesystem::create_directories(File());
    EXPECT_EQ(WindowPlacement::Load(File()), WindowPlacement{});
}

TEST(WindowPlacement, APositionOnNoDisplayIsDropped) {
    const DesktopArea left{0, 0, 1920, 1080};
    const DesktopArea right{1920, 0, 2560, 1440};
    struct Case {
        const char* What;
        int X;
        int Y;
        std::vector<DesktopArea> Displays;
        bool Kept;
    };
    // The left display spans X 0 to 1919. A window at 1900 shows 20 pixels there and loses its
    // position, while one at 1850 shows 70 and keeps it, so the limit lies between. At Y 1075 only
    // 5 rows remain above the bottom edge, too few to hold the title bar.
    const std::vector<Case> cases = {
        {"on the first display", 100, 100, {left, right}, true},
        {"on the second display", 2500, 600, {left, right}, true},
        {"across both displays", 1500, 100, {left, right}, true},
        {"on a display unplugged since", 2500, 600, {left}, false},
        {"title bar above every display", 100, -30, {left, right}, false},
        {"title bar below every display", 100, 1075, {left}, false},
        {"only a sliver left of the right edge", 1900, 100, {left}, false},
        {"enough of the title bar to grab", 1850, 100, {left}, true},
        {"no display at all", 100, 100, {}, false},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        placement.X = c.X;
        placement.Y = c.Y;
        const WindowPlacement fitted = placement.OnDisplays(c.Displays);
        // X and Y are dropped together, never one alone, and the width stays as it was.
        EXPECT_EQ(fitted.X.has_value(), c.Kept) << c.What;
        EXPECT_EQ(fitted.Y.has_value(), c.Kept) << c.What;
        EXPECT_EQ(fitted.Width, placement.Width) << c.What;
    }
}

} // namespace
} // namespace Platform::Render
