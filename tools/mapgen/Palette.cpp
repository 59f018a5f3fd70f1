/*
 * Reads named colours from JSON text, finds them by name and blends pairs of them. FromJson checks
 * the form of each colour while loading, so a malformed one fails there, whereas a missing name
 * shows only when Color is asked for it and throws.
 */
#include "tools/mapgen/Palette.h"

#include "platform/json/Document.h"
#include "platform/json/Value.h"

#include <stdexcept>

namespace Tuvra::Tools {
namespace {

Rgb ParseHex(std::string_view name, std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        throw std::runtime_error("palette colour \"" + std::string(name) + "\" is not #rrggbb");
    }
    Rgb color{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The pairs start at 1, 3 and 5: "#1a2b3c" gives 26, 43 and 60.
        color[i] = static_cast<std::uint8_t>(std::stoi(std::string(text.substr(1 + 2 * i, 2)), nullptr, 16));
    }
    return color;
}

} // namespace

Palette Palette::FromJson(std::string_view text) {
    const Platform::Json::Document document = Platform::Json::Document::Parse(text);
    const std::optional<Platform::Json::Value> colors = document.Root().Find("colors");
    if (!colors) {
        throw std::runtime_error("the palette has no \"colors\"");
    }
    Palette palette;
    for (const auto& member : colors->Members()) {
        palette._colors.emplace(std::string(member.Key), ParseHex(member.Key, member.Item.AsText()));
    }
    return palette;
}

Rgb Palette::Color(std::string_view name) const {
    auto found = _colors.find(name);
    if (found == _colors.end()) {
        throw std::out_of_range("the palette has no colour \"" + std::string(name) + "\"");
    }
    return found->second;
}

Rgb Palette::Mix(Rgb a, Rgb b, double weightOfB) {
    Rgb mixed{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Adding 0.5 rounds to the nearest value: 200 and 100 at 0.25 give 175. The weight must
        // stay within 0 to 1 for the result to fit a byte.
        mixed[i] = static_cast<std::uint8_t>(a[i] + (b[i] - a[i]) * weightOfB + 0.5);
    }
    return mixed;
}

} // namespace Tuvra::Tools
