/*
 * Turns shapes, pictures and text given in canvas units into geometry on one ImGui draw list.
 * Points go through ToScreen, which flips y and applies the scale, and line widths and font sizes
 * are multiplied by the same scale. Text, TextWidth and Ascent share the face choice of UiFonts,
 * so what is measured matches what is drawn. A turn is applied afterwards, by rotating the
 * vertices added since its mark.
 */
#include "platform/render/UiPainter.h"

#include "platform/ui/Canvas.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <imgui.h>

namespace Platform::Render {
namespace {

ImVec2 ToImVec(Scene::Vector2 point) {
    return {point.x, point.y};
}

ImU32 ToImColor(const Scene::Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

} // namespace

// Scale and height are copied here, so a painter made before its canvas is resized keeps mapping
// by the old values. The list and the fonts are held by reference and must outlive it.
UiPainter::UiPainter(ImDrawList& list, const UI::Canvas& canvas, const UiFonts& fonts)
    : _list(list), _fonts(fonts), _scale(canvas.ScaleFactor()), _height(canvas.Size().y) {}

// The flip comes before the scaling because the height is in canvas units: at height 600 and scale
// 2, (10, 590) becomes (10, 10) and then pixel (20, 20).
Scene::Vector2 UiPainter::ToScreen(Scene::Vector2 canvasPoint) const {
    return Scene::Vector2(canvasPoint.x, _height - canvasPoint.y) * _scale;
}

void UiPainter::FillRect(const UI::Rect& rect, const Scene::Color& color) {
    if (color.a <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return;
    }
    // The top-left corner of a y-up rectangle is its min x and max y.
    _list.AddRectFilled(ToImVec(ToScreen({rect.X, rect.Y + rect.Height})),
                        ToImVec(ToScreen({rect.X + rect.Width, rect.Y})), ToImColor(color));
}

void UiPainter::OutlineRect(const UI::Rect& rect, const Scene::Color& color, float thickness) {
    _list.AddRect(ToImVec(ToScreen({rect.X, rect.Y + rect.Height})),
                  ToImVec(ToScreen({rect.X + rect.Width, rect.Y})), ToImColor(color), 0.0f, 0,
                  thickness * _scale);
}

void UiPainter::Texture(const UI::Rect& rect, std::uint64_t texture, const Scene::Color& tint, float uMax,
                        bool bottomUp) {
    // 0 is what TextureCache gives for a picture it can't load, so such a picture leaves no mark.
    if (texture == 0 || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return;
    }
    // ImGui's OpenGL backend takes the GL texture name as the texture id; v runs down from the top row.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    _list.AddImage(id, ToImVec(ToScreen({rect.X, rect.Y + rect.Height})),
                   ToImVec(ToScreen({rect.X + rect.Width, rect.Y})), ImVec2(0.0f, bottomUp ? 1.0f : 0.0f),
                   ImVec2(uMax, bottomUp ? 0.0f : 1.0f), ToImColor(tint));
}

// The mark is a count of vertices, not a pointer, so it stays valid when the buffer grows and
// moves.
std::size_t UiPainter::BeginTurn() const {
    return static_cast<std::size_t>(_list.VtxBuffer.Size);
}

// An inner turn has a higher mark and ends first; the outer one then rotates the same vertices
// again, which is how turns nest.
void UiPainter::EndTurn(std::size_t mark, Scene::Vector2 pivot, float degrees) {
    const Scene::Vector2 centre = ToScreen(pivot);
    const float radians = glm::radians(degrees);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Window pixels grow downwards, so a counter-clockwise turn on screen has the sine's sign flipped.
    for (int index = static_cast<int>(mark); index < _list.VtxBuffer.Size; ++index) {
        ImVec2& position = _list.VtxBuffer[index].pos;
        const float x = position.x - centre.x;
        const float y = position.y - centre.y;
        // At 90 degrees a vertex 10 pixels right of the centre (x = 10, y = 0) lands at centre.y -
        // 10, straight above it.
        position = ImVec2(centre.x + x * cosine + y * sine, centre.y - x * sine + y * cosine);
    }
}

void UiPainter::Line(Scene::Vector2 from, Scene::Vector2 to, const Scene::Color& color, float thickness) {
    _list.AddLine(ToImVec(ToScreen(from)), ToImVec(ToScreen(to)), ToImColor(color), thickness * _scale);
}

void UiPainter::Text(float penX, float baselineY, std::string_view text, UI::FontStyle style, float emSize,
                     const Scene::Color& color) {
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    const UiFonts::Choice font = _fonts.Pick(style, emSize * _scale);
    // ImGui places text by the top of its line box; the baseline lies one ascent below it.
    const float ascentPixels = font.Font->Ascent * font.Size / font.Font->FontSize;
    const Scene::Vector2 pen = ToScreen({penX, baselineY});
    _list.AddText(font.Font, font.Size, ImVec2(pen.x, pen.y - ascentPixels), ToImColor(color), text.data(),
                  text.data() + text.size());
}

float UiPainter::TextWidth(std::string_view text, UI::FontStyle style, float emSize) const {
    if (text.empty()) {
        return 0.0f;
    }
    const UiFonts::Choice font = _fonts.Pick(style, emSize * _scale);
    const ImVec2 size =
        font.Font->CalcTextSizeA(font.Size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    // Measured in window pixels, handed back in canvas units: 100 pixels at scale 2 are 50 units.
    return size.x / _scale;
}

float UiPainter::Ascent(UI::FontStyle style, float emSize) const {
    const UiFonts::Choice font = _fonts.Pick(style, emSize * _scale);
    // The face's ascent holds for its baked size: 24 in a 32 pixel face drawn at 16 gives 12
    // pixels, or 6 units at scale 2.
    return font.Font->Ascent * font.Size / font.Font->FontSize / _scale;
}

void UiPainter::PushClip(const UI::Rect& rect) {
    _list.PushClipRect(ToImVec(ToScreen({rect.X, rect.Y + rect.Height})),
                       ToImVec(ToScreen({rect.X + rect.Width, rect.Y})), true);
}

void UiPainter::PopClip() {
    _list.PopClipRect();
}

} // namespace Platform::Render
