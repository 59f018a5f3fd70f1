#pragma once

#include "platform/json/JsonError.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Platform::Json {

enum class Kind { Null, Boolean, Integer, Unsigned, Float, Text, Array, Object };

// "null", "boolean", "integer", "number", "text", "array", "object": the words used in error messages.
const char* KindName(Kind kind);

// One JSON value seen as a scalar, whatever holds it (the parsed tree or an owned Node). The conversions
// below are the single place where the coercions of the wire live, so both holders agree on them.
struct Scalar {
    Kind Type = Kind::Null;
    bool Boolean = false;
    std::int64_t Integer = 0;
    std::uint64_t Unsigned = 0;
    double Number = 0.0;
    std::string_view Text;
};

// A text accepts a string or a number; a number becomes its shortest decimal text (1 -> "1", 1.5 -> "1.5").
std::string ToText(const Scalar& value);

// An integer accepts a JSON integer, a float with no fraction, or a string holding a decimal integer
// (optional sign, surrounding white space allowed).
std::int64_t ToInteger(const Scalar& value);

// A float accepts a JSON number or a string holding a decimal number with a point as separator.
// Values that do not fit (or strings such as "nan") are refused, since JSON has no place for them.
float ToFloat32(const Scalar& value);
double ToFloat64(const Scalar& value);

// A boolean accepts only true and false.
bool ToBoolean(const Scalar& value);

// Narrows an integer read from the wire to the field's own width, refusing what does not fit.
template <std::integral T> T NarrowInteger(std::int64_t value) {
    if constexpr (std::is_signed_v<T>) {
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            throw JsonError("integer " + std::to_string(value) + " out of range");
        }
    } else {
        if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) {
            throw JsonError("integer " + std::to_string(value) + " out of range");
        }
    }
    return static_cast<T>(value);
}

} // namespace Platform::Json
