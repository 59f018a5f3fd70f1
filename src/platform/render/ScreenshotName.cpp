/*
 * Builds time-stamped file names and picks the first one not yet taken. LocalNow shifts the time
 * to local before it reaches the formatting, which therefore must not apply a time zone again.
 */
#include "platform/render/ScreenshotName.h"

#include <array>
#include <ctime>

namespace Platform::Render {

std::string ScreenshotName::FileName(const std::chrono::system_clock::time_point& localTime, int copy) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(localTime);
    std::tm fields{};
    // The offset is already in the time, so localtime_r would add it twice.
    gmtime_r(&seconds, &fields);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "tuvra-%Y-%m-%d_%H-%M-%S", &fields);
    const std::string name = stamp.data();
    // Copy 1 has no suffix; copy 2 ends in "-2.png".
    return copy <= 1 ? name + ".png" : name + "-" + std::to_string(copy) + ".png";
}

std::filesystem::path ScreenshotName::FreePath(const std::filesystem::path& folder,
                                               const std::chrono::system_clock::time_point& localTime) {
    for (int copy = 1;; ++copy) {
        std::filesystem::path path = folder / FileName(localTime, copy);
        std::error_code error;
        // On an error exists returns false, so an unreadable folder ends the loop instead of
        // spinning forever.
        if (!std::filesystem::exists(path, error)) {
            return path;
        }
    }
}

std::chrono::system_clock::time_point ScreenshotName::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local wall clock read as if it were UTC, so the formatting above prints it unchanged.
    return std::chrono::system_clock::from_time_t(now) + std::chrono::seconds(local.tm_gmtoff);
}

} // namespace Platform::Render
