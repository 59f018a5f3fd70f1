#pragma once

#include <optional>
#include <string>

namespace TuvraServer {

// A number as the client reads it in the login answer: fixed notation, a point as separator, always
// with a fraction ("30.0", "-12.25"), whatever the process locale.
std::string DecimalText(double value);

// A whole decimal number written alone ("12", "-3"), as requests carry cell coordinates; nothing for
// anything else.
std::optional<int> WholeNumber(const std::optional<std::string>& text);

} // namespace TuvraServer
