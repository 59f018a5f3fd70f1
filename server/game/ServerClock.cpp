/*
 * Formats a time by shifting it three hours and keeping what has passed since midnight, so 22:30
 * UTC gives "01:30"; the machine's own time zone plays no part.
 */
#include "server/game/ServerClock.h"

#include <cstdio>

namespace TuvraServer {

std::string MoscowTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto moscow = time + hours(3);
    const auto sinceMidnight = moscow - floor<days>(moscow);
    const auto hour = duration_cast<hours>(sinceMidnight).count();
    const auto minute = duration_cast<minutes>(sinceMidnight).count() % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minute));
    return text;
}

} // namespace TuvraServer
