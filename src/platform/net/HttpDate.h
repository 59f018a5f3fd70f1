#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Net {

// The HTTP date of `time` in the preferred form, e.g. "Wed, 23 Dec 2026 04:15:00 GMT", to the second.
std::string FormatHttpDate(std::chrono::system_clock::time_point time);

// Reads that same form back; nothing for any other text.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text);

} // namespace Platform::Net
