/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale.
 */
#include "server/game/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace TuvraServer {

std::string DecimalText(double value) {
    if (!std::isfinite(value)) {
        return "0.0";
    }
    // Fixed notation can run long: the largest double has 309 digits before the point.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::optional<int> WholeNumber(const std::optional<std::string>& text) {
    int value = 0;
    if (!text || text->empty()) {
        return std::nullopt;
    }
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // Stopping early means trailing characters, as in "12a"; a number too big for int sets the
    // error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace TuvraServer
