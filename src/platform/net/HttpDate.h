#pragma once

#include <chrono>
#include <string>

namespace Platform::Net {

// The HTTP date of `time` in the preferred form, e.g. "Wed, 23 Dec 2026 04:15:00 GMT", to the second.
std::string FormatHttpDate(std::chrono::system_clock::time_point time);

} // namespace Platform::Net
