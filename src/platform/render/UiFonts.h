#pragma once

#include "platform/ui/FontCache.h"

#include <array>
#include <cstddef>

struct ImFont;

namespace Platform::Render {

// The UI's faces in the current ImGui context's font atlas: DejaVu Sans regular and bold, each baked at
// a few sizes so that text of any size is drawn from the nearest larger bitmap and stays sharp.
// Sizes given to Pick are em sizes in window pixels, the way the widget model measures text; ImGui
// sizes its fonts by ascender-to-descender height instead, so Pick converts.
class UiFonts {
public:
    // ImGui font heights baked into the atlas, smallest first.
    static constexpr std::array<float, 3> BakedSizes{16.0f, 32.0f, 56.0f};

    // Adds both faces at every baked size (Latin, Latin-1 and Cyrillic glyphs) to the current context's
    // atlas. A missing font file is logged and its face left out; text then falls back to ImGui's own
    // font. Call after ImGui::CreateContext, before the backend builds the font texture.
    static void Build(const UI::FontFiles& files = {});

    // The faces found in the current context's atlas (after ImGui::NewFrame).
    static UiFonts Current();

    struct Choice {
        ImFont* Font = nullptr;
        // The size to pass to ImDrawList::AddText.
        float Size = 0.0f;
    };
    Choice Pick(UI::FontStyle style, float emPixels) const;

private:
    static constexpr std::size_t StyleCount = 2;
    using Faces = std::array<ImFont*, BakedSizes.size()>;

    // ImGui size per em of each style, measured by comparing ImGui's advances with FontCache's.
    static float MeasureHeightPerEm(ImFont& font, UI::FontStyle style);

    std::array<Faces, StyleCount> _faces{};
    std::array<float, StyleCount> _heightPerEm{1.0f, 1.0f};
};

} // namespace Platform::Render
