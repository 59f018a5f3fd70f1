/*
 * Turns seconds since the Unix epoch into calendar fields, by plain arithmetic for a fixed offset
 * or through the system's zone rules for local time, and formats them as text.
 */
#include "platform/common/CivilTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Platform {

CivilTime CivilTime::AtOffset(std::int64_t unixSeconds, int offsetSeconds) {
    using namespace std::chrono;
    const sys_seconds instant{seconds(unixSeconds + offsetSeconds)};
    // floor rounds to the earlier day, also before 1970, so the time of day is never negative: -1
    // gives 31.12.1969 23:59:59.
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss clock{instant - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

CivilTime CivilTime::Local(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the system can't convert the instant, the result is its UTC time.
    if (localtime_r(&seconds, &local) == nullptr) {
        return AtOffset(unixSeconds, 0);
    }
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string CivilTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", Day, Month, Year, Hour, Minute, Second);
    return text;
}

} // namespace Platform
