#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string_view>

namespace Platform::UI {

// Reads an HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case), or one of
// the CSS colour names, any case ("red", "DarkGreen", "grey" and "gray"...). Anything else is nullopt.
std::optional<Scene::Color> ParseHtmlColor(std::string_view text);

} // namespace Platform::UI
