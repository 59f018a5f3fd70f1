#pragma once

#include "platform/scene/Math.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraClient::Gameplay {

// A number text of a point array that is not a number.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Points to and from the arrays of network messages. Numbers are written and read in the en-US format
// whatever the process's locale: "." for the decimal point, no locale-dependent call is made.
class Vector3Extensions {
public:
    // [x, y, z], each with at most 7 significant digits; exponent notation ("1E+07", "1E-05") when the
    // decimal exponent is at least 7 or at most -5.
    static std::vector<std::string> ToStringArray(const Platform::Scene::Vector3& v);
    // The first three texts as (x, y, z); (0, 0, 0) for an array of fewer than three. Leading and
    // trailing blanks, a sign, an exponent and "," thousands separators are accepted. Throws
    // NumberFormatError for a text that is not a number.
    static Platform::Scene::Vector3 StringArrayToVector3(const std::vector<std::string>& values);
    static std::array<float, 3> ToFloatArray(const Platform::Scene::Vector3& v);

    // One number of the two formats above.
    static std::string FormatNumber(float value);
    static float ParseNumber(std::string_view text);
};

} // namespace TuvraClient::Gameplay
