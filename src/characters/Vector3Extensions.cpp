/*
 * Converts points to number texts or plain floats and back, leaving the digits to std::to_chars
 * and std::from_chars. Writing passes each coordinate through FormatNumber. Reading takes off
 * blanks, one sign and the group separators before parsing, and a text that is not used up to its
 * end is refused with an exception.
 */
#include "characters/Vector3Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace TuvraClient::Gameplay {
namespace {

constexpr int SignificantDigits = 7;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The digits with the thousands separators of the whole part taken out; a separator after the decimal
// point or the exponent is left in, so the number is refused.
std::string WithoutGroupSeparators(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    bool inWholePart = true;
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') {
            inWholePart = false;
        }
        if (c == ',' && inWholePart) {
            continue;
        }
        plain.push_back(c);
    }
    return plain;
}

[[noreturn]] void Refuse(std::string_view text) {
    throw NumberFormatError("not a number: \"" + std::string(text) + "\"");
}

} // namespace

std::string Vector3Extensions::FormatNumber(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0.0f ? "-Infinity" : "Infinity";
    }
    // Seven digits with sign, point and exponent, as in "-1.234567e-05", take 13 characters, so 32
    // are enough. std::to_chars writes no terminator, which is why the string is built up to
    // `end`.
    char buffer[32];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                            std::chars_format::general, SignificantDigits);
    std::string text(std::begin(buffer), error == std::errc{} ? end : std::begin(buffer));
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

float Vector3Extensions::ParseNumber(std::string_view text) {
    std::string_view trimmed = Trimmed(text);
    bool negative = false;
    if (!trimmed.empty() && (trimmed.front() == '+' || trimmed.front() == '-')) {
        negative = trimmed.front() == '-';
        trimmed.remove_prefix(1);
    }
    const std::string plain = WithoutGroupSeparators(trimmed);
    // One sign is already gone, so a second one, as in "+-5", is refused here; std::from_chars
    // would accept the minus by itself.
    if (plain.empty() || plain.front() == '+' || plain.front() == '-') {
        Refuse(text);
    }
    // Read as a double, so that a value beyond the float range becomes an infinity rather than an error.
    double value = 0.0;
    const char* last = plain.data() + plain.size();
    const auto [end, error] = std::from_chars(plain.data(), last, value, std::chars_format::general);
    // Parsing stops at the first character that does not fit, so "12abc" succeeds with 12 and only
    // the check of `end` rejects it.
    if (error != std::errc{} || end != last) {
        Refuse(text);
    }
    // The range is tested before the cast because converting a double outside the float range is
    // undefined: 1e39 becomes infinity. A NaN fails the comparison and passes through the cast.
    const float single = std::abs(value) > std::numeric_limits<float>::max()
                             ? std::numeric_limits<float>::infinity()
                             : static_cast<float>(value);
    return negative ? -single : single;
}

std::vector<std::string> Vector3Extensions::ToStringArray(const Platform::Scene::Vector3& v) {
    return {FormatNumber(v.x), FormatNumber(v.y), FormatNumber(v.z)};
}

Platform::Scene::Vector3 Vector3Extensions::StringArrayToVector3(const std::vector<std::string>& values) {
    // Short arrays return before any text is parsed, so they never throw; texts after the third
    // are ignored.
    if (values.size() <= 2) {
        return Platform::Scene::Vector3(0.0f);
    }
    return {ParseNumber(values[0]), ParseNumber(values[1]), ParseNumber(values[2])};
}

std::array<float, 3> Vector3Extensions::ToFloatArray(const Platform::Scene::Vector3& v) {
    return {v.x, v.y, v.z};
}

} // namespace TuvraClient::Gameplay
