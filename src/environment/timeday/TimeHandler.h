#pragma once

#include "environment/timeday/TimeDay.h"

#include <cstdint>

namespace Environment::Weather::TimeDay {

// Which part of the day an hour belongs to, where each part starts, peaks and how long it lasts.
class TimeHandler {
public:
    static constexpr std::int32_t HoursDay = 24;
    static constexpr std::int32_t StartTimeMorning = 4;
    static constexpr std::int32_t StartTimeDay = 11;
    static constexpr std::int32_t StartTimeEvening = 16;
    static constexpr std::int32_t StartTimeHight = 23;

    // Morning 4-10, day 11-15, evening 16-22, night 23 and 0-3.
    TimeDay DetermineTimeDay(std::int32_t hour) const;
    std::int32_t GetStartTime(TimeDay timeDay) const;
    // The hour at which the part of `hour` is at its fullest: 1, 7, 13 or 19.
    std::int32_t PeakTimeDay(std::int32_t hour) const;
    // Hours in the part: 7 for morning and evening, 5 for the others.
    std::int32_t GetRangeTimeDay(TimeDay timeDay) const;
};

} // namespace Environment::Weather::TimeDay
