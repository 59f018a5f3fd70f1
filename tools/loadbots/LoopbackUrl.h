#pragma once

#include <string>
#include <string_view>

namespace TuvraClient::Tools {

// The load generator only ever talks to this machine. True when `url` is a ws:// address whose host is
// localhost, an address in 127.0.0.0/8 or ::1; otherwise false with a one-line reason in `why`.
bool IsLoopbackUrl(std::string_view url, std::string& why);

} // namespace TuvraClient::Tools
