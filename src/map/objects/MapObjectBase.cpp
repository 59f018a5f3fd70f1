#include "map/objects/MapObjectBase.h"

#include <cstdio>

namespace Environment::Map::Object {

// printf's %G with a precision of 7 is exactly the general format the id is defined on: at most seven
// significant digits, no trailing zeros or point, exponents (two digits at least) below 1E-04 and from
// 1E+07 on. The decimal separator is always the point, whatever the locale.
std::string MapObjectBase::IdText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    std::string out(text);
    for (char& c : out) {
        if (c == ',') {
            c = '.';
        }
    }
    return out;
}

std::int32_t MapObjectBase::GetId(float x, float z) {
    const std::string text = IdText(x) + IdText(z);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // The text is ASCII, so each byte is one UTF-16 code unit.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        h1 = (h1 * 33u) ^ static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size()) {
            h2 = (h2 * 33u) ^ static_cast<unsigned char>(text[i + 1]);
        }
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace Environment::Map::Object
