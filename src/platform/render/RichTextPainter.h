#pragma once

namespace Platform::UI {
class RichText;
}

namespace Platform::Render {

class UiPainter;

// Draws a rich-text label from its own TextLayout, so the text sits exactly where the model measured
// it: the block's top-left corner at the top-left of the label's rectangle, each piece at the layout's
// x (not at ImGui's advance, whose metrics differ a little from FreeType's) on its line's baseline.
// Runs keep their <color> or take the label's colour; <b> runs use the bold face; sprites, which have no
// sheet yet, are small squares one em wide.
class RichTextPainter {
public:
    // Throws FontError when the layout can't be measured (font files missing).
    static void Draw(UiPainter& painter, const UI::RichText& label);
};

} // namespace Platform::Render
