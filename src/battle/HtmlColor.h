#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace TuvraClient::Battle {

// The common HTML colour names and the hex form rich text takes for a colour.
class HtmlColor {
public:
    // The colour of an HTML colour name ("red", "DarkBlue"; case does not matter); none for other
    // names. Alpha is 1.
    static std::optional<Platform::Scene::Color> Parse(std::string_view name);

    // "#RRGGBB" in upper-case hex; each channel clamped to [0, 1], times 255, truncated. Alpha is ignored.
    static std::string ToRGBHex(const Platform::Scene::Color& color);
};

} // namespace TuvraClient::Battle
