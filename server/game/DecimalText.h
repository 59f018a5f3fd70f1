#pragma once

#include <string>

namespace TuvraServer {

// A number as the client reads it in the login answer: fixed notation, a point as separator, always
// with a fraction ("30.0", "-12.25"), whatever the process locale.
std::string DecimalText(double value);

} // namespace TuvraServer
