#include "platform/render/RichTextPainter.h"

#include "platform/render/UiPainter.h"
#include "platform/render/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace Platform::Render {
namespace {

// A square sitting on the baseline, a little inside the em the layout gave the sprite.
void DrawSprite(UiPainter& painter, float left, float width, float baseline, float emSize,
                const Scene::Color& color) {
    const float side = emSize * 0.8f;
    const float x = left + (width - side) * 0.5f;
    const float bottom = baseline - emSize * 0.1f;
    painter.FillRect({x, bottom, side, side}, color);
}

} // namespace

void RichTextPainter::Draw(UiPainter& painter, const UI::RichText& label) {
    const UI::RectTransform* rect = UI::RectTransform::Of(label.gameObject());
    if (rect == nullptr || label.Text().empty()) {
        return;
    }
    const UI::Rect area = rect->Rect();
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
                DrawSprite(painter, left + piece.X, piece.Width, baseline, emSize,
                           run.Color ? color : UiPalette::Sprite);
                continue;
            }
            painter.Text(left + piece.X, baseline, piece.Text,
                         run.Bold ? UI::FontStyle::Bold : UI::FontStyle::Regular, emSize, color);
        }
    }
}

} // namespace Platform::Render
