/*
 * Builds an object's id by writing both coordinates as text and hashing the characters in two
 * interleaved streams.
 */
#include "map/data/ItemId.h"

#include <cstdio>

namespace Environment::Map {

std::string ItemIdText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    std::string out(text);
    for (char& c : out) {
        // snprintf takes the decimal separator from the locale; a comma would change the hash.
        if (c == ',') {
            c = '.';
        }
    }
    return out;
}

std::int32_t ItemId(float x, float z) {
    const std::string text = ItemIdText(x) + ItemIdText(z);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // The text is ASCII, so each byte is one UTF-16 code unit.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // For (5, 10) the text is "510": h1 takes '5' and '0', h2 takes '1'. Unsigned arithmetic
        // makes the overflow wrap.
        h1 = (h1 * 33u) ^ static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size()) {
            h2 = (h2 * 33u) ^ static_cast<unsigned char>(text[i + 1]);
        }
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace Environment::Map
