#pragma once

#include "platform/scene/Math.h"

#include <optional>

struct ImDrawData;

namespace Platform::Render::Testing {

// Reads back what one ImGui frame's draw lists put at a window pixel, without a GPU: solid triangles
// (the ones sampling the atlas's white pixel) are blended in drawing order inside their clip rectangles;
// textured triangles are glyphs.
class UiDrawProbe {
public:
    // `data` must stay alive (until the next ImGui::NewFrame).
    explicit UiDrawProbe(const ImDrawData& data);

    // The blended colour of the solid shapes covering the centre of pixel (x, y), y down; transparent black
    // where there are none.
    Scene::Color ColourAt(Scene::Vector2 pixel) const;
    // Whether a glyph (or any other textured triangle, such as a picture) covers the centre of pixel (x, y).
    bool TextAt(Scene::Vector2 pixel) const;
    struct Box {
        Scene::Vector2 Min;
        Scene::Vector2 Max;
    };
    // The window-pixel box of the glyphs drawn in `colour` (within 1/255 per part); nothing when none is.
    std::optional<Box> GlyphBox(const Scene::Color& colour) const;

private:
    template <typename Visit> void EachTriangle(Visit visit) const;

    const ImDrawData& _data;
};

// Whether every part of two colours is within `tolerance`.
bool SameColour(const Scene::Color& a, const Scene::Color& b, float tolerance = 2.0f / 255.0f);

} // namespace Platform::Render::Testing
