/*
 * Tells the time, either straight from the system clock or from a given start moved on by a steady
 * clock, and parses a UTC instant that can serve as that start.
 */
#include "server/http/WebClock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace TuvraServer {

WebClock::WebClock(TimePoint start) : _fixed(Fixed{start, std::chrono::steady_clock::now()}) {}

WebClock::TimePoint WebClock::Now() const {
    if (!_fixed) {
        return std::chrono::system_clock::now();
    }
    // The steady clock does not jump when the system time is set: a start of 04:15:00 reads
    // 04:16:30 after 90 seconds.
    const auto elapsed = std::chrono::steady_clock::now() - _fixed->Since;
    return _fixed->Start + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::optional<WebClock::TimePoint> WebClock::ParseInstant(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    std::tm utc{};
    char zone = 0;
    in >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%S") >> zone;
    if (in.fail() || zone != 'Z' || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    // get_time takes 25:00 or 31 February; a date that does not round-trip is not one.
    std::tm normal = utc;
    // timegm reads the fields as UTC and normalizes them in place: 31 February 2026 becomes 3
    // March, so the day differs.
    const std::time_t seconds = timegm(&normal);
    if (normal.tm_mday != utc.tm_mday || normal.tm_hour != utc.tm_hour || normal.tm_min != utc.tm_min ||
        normal.tm_sec != utc.tm_sec) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

} // namespace TuvraServer
