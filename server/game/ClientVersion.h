#pragma once

#include <string_view>

namespace TuvraServer {

// Client versions are decimal numbers ("0.1057"), so 0.72 is newer than 0.1057 and 0.5 equals 0.50.
class ClientVersion {
public:
    // Digits, optionally a point and more digits; nothing else.
    static bool IsValid(std::string_view version);
    // True when `version` is below `minimum`; a version that is not a decimal number is always older.
    static bool IsOlder(std::string_view version, std::string_view minimum);
};

} // namespace TuvraServer
