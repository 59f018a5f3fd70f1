#pragma once

#include <cstdint>

namespace Environment::Weather::TimeDay {

// The part of the day an hour falls in. "Hight" is the night.
enum class TimeDay : std::int32_t {
    Hight = 1,
    Morning = 2,
    Day = 3,
    Evening = 4,
};

} // namespace Environment::Weather::TimeDay
