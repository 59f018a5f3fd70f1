/*
 * Checks the file names given to screenshots: a timestamp down to the second, with a number added
 * when that name is already taken in the folder. The free-name test works on real files in a
 * temporary folder, because the next name depends on what is on disk.
 */
#include "platform/render/ScreenshotName.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Platform::Render {
namespace {

using namespace std::chrono;

// 2026-03-05 07:08:09.750, as a local wall clock.
system_clock::time_point Moment() {
    // The 750 milliseconds show that the fraction is dropped rather than rounded: 09.750 has to
    // come out as 09, not 10.
    return sys_days{year{2026} / March / 5} + hours{7} + minutes{8} + seconds{9} + milliseconds{750};
}

TEST(ScreenshotName, NamesTheShotByItsSecondSortably) {
    EXPECT_EQ(ScreenshotName::FileName(Moment()), "tuvra-2026-03-05_07-08-09.png");
    EXPECT_EQ(ScreenshotName::FileName(Moment(), 3), "tuvra-2026-03-05_07-08-09-3.png");
}

TEST(ScreenshotName, ShotsWithinOneSecondGetNamesOfTheirOwn) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tuvra-screenshot-name-" + std::to_string(::getpid()));
    // Files left under the same process id would shift the numbers expected below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(ScreenshotName::FreePath(folder, Moment()).filename(), "tuvra-2026-03-05_07-08-09.png");
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // call looks.
    std::ofstream(folder / "tuvra-2026-03-05_07-08-09.png") << "shot";
    EXPECT_EQ(ScreenshotName::FreePath(folder, Moment()).filename(), "tuvra-2026-03-05_07-08-09-2.png");
    std::ofstream(folder / "tuvra-2026-03-05_07-08-09-2.png") << "shot";
    EXPECT_EQ(ScreenshotName::FreePath(folder, Moment()).filename(), "tuvra-2026-03-05_07-08-09-3.png");
    EXPECT_EQ(ScreenshotName::FreePath(folder, Moment() + seconds{1}).filename(),
              "tuvra-2026-03-05_07-08-10.png");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Platform::Render
