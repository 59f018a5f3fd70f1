/*
 * Walks the lines and pieces of a label's layout and paints each piece at the position the layout
 * gives it. A piece points to its run, which decides between text and sprite and supplies colour
 * and weight. Sprites are resolved to a texture through the caller's lookup, and 0 carries "no
 * picture" through to DrawSprite, which then falls back to a square.
 */
#include "platform/render/RichTextPainter.h"

#include "platform/render/UiPainter.h"
#include "platform/render/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace Platform::Render {
namespace {

// The sheet's texture for sprite `index`; 0 when there is none.
std::uint64_t SpriteTexture(const UI::RichText& label, int index,
                            const RichTextPainter::TextureOf& textureOf) {
    const auto& sheet = label.Sprites();
    // The lookup is tested because calling an empty std::function throws, and the sheet is tested
    // for null before its size is read.
    if (!textureOf || sheet == nullptr || index < 0 || static_cast<std::size_t>(index) >= sheet->size()) {
        return 0;
    }
    const UI::Picture& picture = (*sheet)[static_cast<std::size_t>(index)];
    return picture.IsEmpty() ? 0 : textureOf(picture);
}

} // namespace

// The picture, or a plain square, sitting on the baseline a little inside the em the layout gave the
// sprite.
void RichTextPainter::DrawSprite(UiPainter& painter, float left, float width, float baseline, float emSize,
                                 const Scene::Color& color, std::uint64_t texture) {
    // With an em of 20 and a width of 24, a picture is 20 wide, 2 in from the left and 4 below the
    // baseline; a plain square is 16 wide, 4 in and 2 below.
    const float side = emSize * (texture != 0 ? 1.0f : 0.8f);
    const float x = left + (width - side) * 0.5f;
    const float bottom = baseline - emSize * (texture != 0 ? 0.2f : 0.1f);
    if (texture != 0) {
        // A white tint leaves the picture's own colours unchanged, so `color` affects only the
        // plain square.
        painter.Texture({x, bottom, side, side}, texture, Scene::Color(1.0f));
        return;
    }
    painter.FillRect({x, bottom, side, side}, color);
}

void RichTextPainter::Draw(UiPainter& painter, const UI::RichText& label, const TextureOf& textureOf) {
    const UI::RectTransform* rect = UI::RectTransform::Of(label.gameObject());
    if (rect == nullptr || label.Text().empty()) {
        return;
    }
    const UI::Rect area = rect->Rect();
    // The rectangle's Y is its lower edge: Y 100, height 50 and a top offset of 10 put the block's
    // top at 140.
    const float top = area.Y + area.Height - label.TopOffset(area);
    const float emSize = label.FontSize();
    const std::vector<UI::TextRun>& runs = label.Runs();
    for (const UI::TextLine& line : label.Layout().Lines()) {
        // Canvas y grows upwards: the baseline lies below the block's top.
        const float baseline = top - line.Baseline;
        const float left = area.X + label.LineOffset(line, area);
        for (const UI::TextPiece& piece : line.Pieces) {
            if (piece.Run >= runs.size()) {
                continue;
            }
            const UI::TextRun& run = runs[piece.Run];
            const Scene::Color color = run.Color.value_or(label.Color());
            if (run.Kind == UI::TextRun::RunKind::Sprite) {
                // Without a colour of its own, a sprite's square takes the palette's sprite
                // colour, not the label's colour as text does.
                DrawSprite(painter, left + piece.X, piece.Width, baseline, emSize,
                           run.Color ? color : UiPalette::Sprite,
                           SpriteTexture(label, run.Sprite, textureOf));
                continue;
            }
            painter.Text(left + piece.X, baseline, piece.Text,
                         run.Bold ? UI::FontStyle::Bold : UI::FontStyle::Regular, emSize, color);
        }
    }
}

} // namespace Platform::Render
