#pragma once

#include <cstdint>
#include <string>

namespace Environment::Map {

// The id every client and the server give the object standing at (x, z): the text of both coordinates,
// each written with at most 7 significant digits in general format, back to back, hashed.
std::int32_t ItemId(float x, float z);

// One coordinate as ItemId writes it: "12.5", "-40", "1E-05", "1E+07".
std::string ItemIdText(float value);

} // namespace Environment::Map
