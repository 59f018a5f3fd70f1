/*
 * Maps hours to parts of the day and gives the figures that ColorHandler blends by. It holds no
 * state. The peaks and lengths are written as plain numbers, so they must be changed by hand along
 * with the start hours.
 */
#include "environment/timeday/TimeHandler.h"

namespace Environment::Weather::TimeDay {

TimeDay TimeHandler::DetermineTimeDay(std::int32_t hour) const {
    if (hour >= StartTimeMorning && hour < StartTimeDay) {
        return TimeDay::Morning;
    }
    if (hour >= StartTimeDay && hour < StartTimeEvening) {
        return TimeDay::Day;
    }
    if (hour >= StartTimeEvening && hour < StartTimeHight) {
        return TimeDay::Evening;
    }
    // Night spans midnight, so it is what remains after the other ranges; an hour outside 0 to 23
    // lands here too.
    return TimeDay::Hight;
}

std::int32_t TimeHandler::GetStartTime(TimeDay timeDay) const {
    switch (timeDay) {
    case TimeDay::Morning:
        return StartTimeMorning;
    case TimeDay::Day:
        return StartTimeDay;
    case TimeDay::Evening:
        return StartTimeEvening;
    default:
        return StartTimeHight;
    }
}

// The tests rely on rising order, each one assuming the earlier ones failed.
std::int32_t TimeHandler::PeakTimeDay(std::int32_t hour) const {
    if (hour < StartTimeMorning) {
        return 1;
    }
    if (hour < StartTimeDay) {
        return 7;
    }
    if (hour < StartTimeEvening) {
        return 13;
    }
    if (hour < StartTimeHight) {
        return 19;
    }
    // Hour 23 peaks at 1 on the next day, so this peak is smaller than the night's start.
    return 1;
}

std::int32_t TimeHandler::GetRangeTimeDay(TimeDay timeDay) const {
    // Morning is 11 - 4 and evening 23 - 16, both 7; day is 16 - 11 = 5.
    return timeDay == TimeDay::Morning || timeDay == TimeDay::Evening ? 7 : 5;
}

} // namespace Environment::Weather::TimeDay
