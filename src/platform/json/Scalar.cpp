/*
 * Converts a Scalar, one JSON value tagged with its kind, to the C++ type a reader asks for.
 * Numbers and text convert into each other as long as the whole text is one number, booleans
 * convert only to bool, and what does not fit throws JsonError. Text on its way to a number takes
 * a shared path: NumberText tidies it, then ParseWhole reads it.
 */
#include "platform/json/Scalar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Platform::Json {

namespace {

JsonError Mismatch(const char* expected, const Scalar& value) {
    return JsonError(std::string("expected ") + expected + ", got " + KindName(value.Type));
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The number text of a string field: white space around it is allowed, and so is a leading '+', which the
// standard parsers refuse.
std::string_view NumberText(std::string_view text) {
    text = TrimWhiteSpace(text);
    // "+5" becomes "5", but "+-5" keeps its plus so that the parser refuses it instead of reading
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class T> bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    // from_chars stops at the first character it cannot use, so "12ab" parses as 12 with the end
    // short of the text; comparing the end rejects it. A value too large for T comes back as an
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

template <class F> F ParseFloat(std::string_view text, const char* expected) {
    F value{};
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (!ParseWhole(NumberText(text), value) || !std::isfinite(value)) {
        throw JsonError(std::string("expected ") + expected + ", got a text that is not a number");
    }
    return value;
}

// Gives the shortest digits that read back as the same double: 0.1 gives "0.1" and 5.0 gives "5".
// The longest such text has 24 characters, so the buffer suffices.
std::string Shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
        return "integer";
    case Kind::Float:
        return "number";
    case Kind::Text:
        return "text";
    case Kind::Array:
        return "array";
    case Kind::Object:
        return "object";
    }
    return "unknown";
}

std::string ToText(const Scalar& value) {
    switch (value.Type) {
    case Kind::Text:
        return std::string(value.Text);
    case Kind::Integer:
        return std::to_string(value.Integer);
    case Kind::Unsigned:
        return std::to_string(value.Unsigned);
    case Kind::Float:
        return Shortest(value.Number);
    default:
        throw Mismatch("text", value);
    }
}

std::int64_t ToInteger(const Scalar& value) {
    switch (value.Type) {
    case Kind::Integer:
        return value.Integer;
    case Kind::Unsigned:
        // A Node has this kind just for numbers above the int64 maximum, so no int64 could carry
        // the value.
        throw JsonError("integer " + std::to_string(value.Unsigned) + " out of range");
    case Kind::Float:
        // 5.0 is the same number as 5; 5.5 is not an integer. The bounds are exactly representable doubles.
        if (std::trunc(value.Number) != value.Number || value.Number < -9223372036854775808.0 ||
            value.Number >= 9223372036854775808.0) {
            // NaN lands here because it differs from itself, and infinities fail the bounds, so
            // the cast below sees only values that fit.
            throw JsonError("expected integer, got number " + Shortest(value.Number));
        }
        return static_cast<std::int64_t>(value.Number);
    case Kind::Text: {
        std::int64_t result = 0;
        // Stricter than for a number: the text "5.0" stops at the point and fails, while the
        // number 5.0 gives 5.
        if (!ParseWhole(NumberText(value.Text), result)) {
            throw JsonError("expected integer, got a text that is not an integer");
        }
        return result;
    }
    default:
        throw Mismatch("integer", value);
    }
}

double ToFloat64(const Scalar& value) {
    switch (value.Type) {
    case Kind::Integer:
        return static_cast<double>(value.Integer);
    case Kind::Unsigned:
        return static_cast<double>(value.Unsigned);
    case Kind::Float:
        return value.Number;
    case Kind::Text:
        return ParseFloat<double>(value.Text, "float");
    default:
        throw Mismatch("float", value);
    }
}

float ToFloat32(const Scalar& value) {
    if (value.Type == Kind::Text) {
        // Parsed straight to 32 bits: going through a double could round twice.
        return ParseFloat<float>(value.Text, "float");
    }
    const double wide = ToFloat64(value);
    // Checked before the cast, whose result is undefined for a finite value beyond the float
    // range: 1e39 throws.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw JsonError("number " + Shortest(wide) + " out of range for a float");
    }
    return static_cast<float>(wide);
}

bool ToBoolean(const Scalar& value) {
    // Nothing is coerced here: the number 1 and the text "true" both throw.
    if (value.Type != Kind::Boolean) {
        throw Mismatch("boolean", value);
    }
    return value.Boolean;
}

} // namespace Platform::Json
