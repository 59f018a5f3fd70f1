#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

// Where the laid-out text sits in its rectangle.
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A text label with rich-text tags (see ParseRichText), laid out in its object's rectangle: wrapped at
// the rectangle's width when WordWrap is on (the default), measured with the shared FontCache, so the
// bounds are the same with or without a window. Runs without a <color> tag take Color(). Not a raycast
// target unless told: a label on a button lets presses through to the button.
class RichText : public Graphic {
public:
    RichText() : Graphic(false) {}

    const std::string& Text() const { return _text; }
    // Invalid UTF-8 is shown as U+FFFD.
    void SetText(std::string_view text);

    float FontSize() const { return _fontSize; }
    // Refuses (logs) a size that is not positive and finite.
    void SetFontSize(float size);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { _wordWrap = wrap; }

    const std::vector<TextRun>& Runs() const { return _runs; }

    // The pictures <sprite=N> shows, by N; shared, so pictures that arrive later show in every label
    // holding the sheet. A number the sheet lacks (or an empty picture) is drawn as a plain mark.
    using SpriteSheet = std::vector<Picture>;
    const std::shared_ptr<const SpriteSheet>& Sprites() const { return _sprites; }
    void SetSprites(std::shared_ptr<const SpriteSheet> sprites) { _sprites = std::move(sprites); }

    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    // How far a laid-out line starts right of the rectangle's left edge, and how far the text's top lies
    // below the rectangle's top, for the alignment (canvas units). The layout itself stays left and top.
    float LineOffset(const TextLine& line) const;
    float TopOffset() const;
    // The same in `area`, the label's rectangle, for a caller that has it at hand already (a painter
    // works it out once per label rather than once per line).
    float LineOffset(const TextLine& line, const Rect& area) const;
    float TopOffset(const Rect& area) const;
    // Laid out for the current rectangle width; rebuilt only when the text, size or width changed.
    // Throws FontError when the font files are missing.
    const TextLayout& Layout() const;
    // Width and height of the laid-out text.
    TextBounds Bounds() const { return Layout().Bounds(); }

    std::string TypeName() const override { return "RichText"; }

private:
    float WrapWidth() const;

    std::string _text;
    std::vector<TextRun> _runs;
    std::shared_ptr<const SpriteSheet> _sprites;
    float _fontSize = 24.0f;
    bool _wordWrap = true;
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;

    struct CachedLayout {
        float FontSize;
        float WrapWidth;
        TextLayout Layout;
    };
    // Cleared by changes of the text; size and width are compared at each use.
    mutable std::optional<CachedLayout> _cache;
};

} // namespace Platform::UI
