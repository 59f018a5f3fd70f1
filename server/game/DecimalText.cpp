#include "server/game/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace TuvraServer {

std::string DecimalText(double value) {
    if (!std::isfinite(value)) {
        return "0.0";
    }
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace TuvraServer
