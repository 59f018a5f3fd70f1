#pragma once

#include "platform/ui/FontCache.h"
#include "platform/ui/RichTextParser.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::UI {

// The size of laid-out text in canvas units.
struct TextBounds {
    float Width = 0.0f;
    float Height = 0.0f;
};

// A part of one line drawn in one style: text of one run, or one sprite.
struct TextPiece {
    // Index into the runs the layout was made from.
    std::size_t Run = 0;
    // UTF-8; empty for a sprite.
    std::string Text;
    // From the left edge of the text block.
    float X = 0.0f;
    float Width = 0.0f;
};

struct TextLine {
    std::vector<TextPiece> Pieces;
    // Without the spaces a wrap left at its end.
    float Width = 0.0f;
    // Distance from the top of the text block down to this line's baseline.
    float Baseline = 0.0f;
};

// Styled runs broken into lines at a wrapping width: greedy, at spaces, and inside a word only when the
// word alone is wider than the line; '\n' always breaks. Each line is one line height high; the bounds
// are the widest line by the lines' total height (zero for no text). A sprite is one em wide.
class TextLayout {
public:
    static constexpr float SpriteWidthInEm = 1.0f;

    // A wrapWidth of 0 or less lays the text out without wrapping. Throws FontError when a face is missing.
    static TextLayout Build(const std::vector<TextRun>& runs, float fontSize, float wrapWidth,
                            FontCache& fonts);

    const std::vector<TextLine>& Lines() const { return _lines; }
    TextBounds Bounds() const { return _bounds; }
    float LineHeight() const { return _lineHeight; }

private:
    std::vector<TextLine> _lines;
    TextBounds _bounds;
    float _lineHeight = 0.0f;
};

} // namespace Platform::UI
