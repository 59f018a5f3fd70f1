#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace TuvraServer {

// The time the web side tells in its Date headers: the system's, or one set at start that then runs on
// with real time, so a client's day and night clock can be shown any hour of the day.
class WebClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The system's time.
    WebClock() = default;
    // `start` now, and as much later as real time goes by from this call on.
    explicit WebClock(TimePoint start);

    TimePoint Now() const;

    // "2026-12-23T04:15:00Z": an instant in UTC to the second; nothing for any other text.
    static std::optional<TimePoint> ParseInstant(std::string_view text);

private:
    struct Fixed {
        TimePoint Start;
        std::chrono::steady_clock::time_point Since;
    };
    std::optional<Fixed> _fixed;
};

} // namespace TuvraServer
