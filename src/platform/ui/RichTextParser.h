#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

// One stretch of rich text in a single style, or one inline sprite.
struct TextRun {
    enum class RunKind { Text, Sprite };

    RunKind Kind = RunKind::Text;
    // UTF-8; empty for a sprite.
    std::string Text;
    // From the innermost <color> tag; nullopt draws in the label's own colour.
    std::optional<Scene::Color> Color;
    bool Bold = false;
    // The sprite index of a <sprite=N> run; -1 for text.
    int Sprite = -1;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text with tags into styled runs. Understood tags (names in any case):
//   <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA, and the value in quotes) ...
//   </color> closes the innermost one;
//   <b> ... </b>  bold; an unclosed <b> lasts to the end of the text;
//   <sprite=N>    inline sprite N of the sprite sheet (N a non-negative integer).
// Everything else is text as written: unknown tags, bad colour values, a closing tag with nothing open,
// and a '<' that no '>' closes. Adjacent runs of one style are merged; no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text);

} // namespace Platform::UI
