#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// A calendar date and clock time with no zone of its own: what a clock on some wall shows.
struct CivilTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // The wall time at a fixed offset from UTC of an instant in seconds since 1970-01-01 UTC.
    static CivilTime AtOffset(std::int64_t unixSeconds, int offsetSeconds);
    // The wall time of the device's own time zone (TZ, or the system's zone).
    static CivilTime Local(std::int64_t unixSeconds);

    // "23.12.2026 07:15:00": day, month, year and a 24-hour time, the usual Russian writing.
    std::string ToString() const;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

} // namespace Platform
