#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace Platform::Render {

// Where a screenshot taken by the player goes: "screenshots/tuvra-YYYY-MM-DD_HH-MM-SS.png" under the data
// folder, in local time so it matches the player's clock; a second shot within the same second gets
// "-2", "-3"... so none overwrites another.
class ScreenshotName {
public:
    static constexpr const char* FolderName = "screenshots";

    // The file name for a shot taken at `localTime` (already in local time), with no folder.
    static std::string FileName(const std::chrono::system_clock::time_point& localTime, int copy = 1);
    // A path in `folder` no file has yet, for a shot taken at `localTime`.
    static std::filesystem::path FreePath(const std::filesystem::path& folder,
                                          const std::chrono::system_clock::time_point& localTime);
    // The current local time, for FreePath.
    static std::chrono::system_clock::time_point LocalNow();
};

} // namespace Platform::Render
