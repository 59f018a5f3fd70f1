#pragma once

#include "platform/render/UiFonts.h"
#include "platform/scene/Math.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct ImDrawList;

namespace Platform::UI {
class Canvas;
}

namespace Platform::Render {

// Draws in one canvas's units onto an ImGui draw list: positions are canvas units (y up from the
// bottom-left), mapped to window pixels (y down) with the canvas's scale factor and offset, and font
// sizes are em sizes in canvas units.
class UiPainter {
public:
    UiPainter(ImDrawList& list, const UI::Canvas& canvas, const UiFonts& fonts);

    // Window pixels per canvas unit.
    float Scale() const { return _scale; }
    Scene::Vector2 ToScreen(Scene::Vector2 canvasPoint) const;

    void FillRect(const UI::Rect& rect, const Scene::Color& color);
    void OutlineRect(const UI::Rect& rect, const Scene::Color& color, float thickness);
    // A GL texture stretched over `rect`, the part right of uMax (0..1) cut off with the rectangle.
    // `bottomUp`: the texture's first row is the picture's bottom one (a picture file read for the scene).
    void Texture(const UI::Rect& rect, std::uint64_t texture, const Scene::Color& tint, float uMax = 1.0f,
                 bool bottomUp = false);
    void Line(Scene::Vector2 from, Scene::Vector2 to, const Scene::Color& color, float thickness);
    // UTF-8 text starting at `penX` with its baseline at `baselineY` (canvas units).
    void Text(float penX, float baselineY, std::string_view text, UI::FontStyle style, float emSize,
              const Scene::Color& color);
    // Width of `text` as ImGui draws it, in canvas units (the model measures with FreeType instead).
    float TextWidth(std::string_view text, UI::FontStyle style, float emSize) const;
    // Height of the ascender above the baseline as ImGui draws it, in canvas units.
    float Ascent(UI::FontStyle style, float emSize) const;

    // What is drawn between BeginTurn and the matching EndTurn is turned by `degrees` about `pivot`
    // (canvas units), counter-clockwise on screen for positive angles. Turns nest. The clip rectangles
    // stay upright.
    std::size_t BeginTurn() const;
    void EndTurn(std::size_t mark, Scene::Vector2 pivot, float degrees);

    // Clips what follows to `rect` (within the current clip) until the matching PopClip.
    void PushClip(const UI::Rect& rect);
    void PopClip();

private:
    ImDrawList& _list;
    const UiFonts& _fonts;
    float _scale;
    // The canvas's height in units: canvas y runs up, window y down.
    float _height;
};

} // namespace Platform::Render
