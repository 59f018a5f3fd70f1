#pragma once

#include "platform/scene/Math.h"

#include <cstdint>
#include <functional>

namespace Platform::UI {
class RichText;
struct Picture;
} // namespace Platform::UI

namespace Platform::Render {

class UiPainter;

// Draws a rich-text label from its own TextLayout, so the text sits exactly where the model measured
// it: the block's top-left corner at the top-left of the label's rectangle, each piece at the layout's
// x (not at ImGui's advance, whose metrics differ a little from FreeType's) on its line's baseline.
// Runs keep their <color> or take the label's colour; <b> runs use the bold face; a sprite shows its
// picture from the label's sprite sheet, one em square, or a small plain square when it has none.
class RichTextPainter {
public:
    // The GL texture of a picture, 0 when it has none.
    using TextureOf = std::function<std::uint64_t(const UI::Picture&)>;

    // Throws FontError when the layout can't be measured (font files missing).
    static void Draw(UiPainter& painter, const UI::RichText& label, const TextureOf& textureOf = {});
    // One sprite in the em `width` wide from `left` on the baseline: its picture (texture), or a plain
    // square of `color` when that is 0. Input fields draw their smiles with it too.
    static void DrawSprite(UiPainter& painter, float left, float width, float baseline, float emSize,
                           const Scene::Color& color, std::uint64_t texture);
};

} // namespace Platform::Render
