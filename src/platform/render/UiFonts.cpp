#include "platform/render/UiFonts.h"

#include "platform/common/Log.h"
#include "platform/ui/Utf8Text.h"

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <imgui.h>
#include <string>
#include <string_view>

namespace Platform::Render {
namespace {

constexpr std::array<UI::FontStyle, 2> Styles{UI::FontStyle::Regular, UI::FontStyle::Bold};
// Wide and narrow letters of both alphabets, so the size comparison averages out rounding.
constexpr std::string_view MeasureSample = "Hamburgefonstiv WM Съешь же ещё этих мягких булок";

std::string FaceName(UI::FontStyle style, float size) {
    return std::string(style == UI::FontStyle::Bold ? "tuvra-bold-" : "tuvra-regular-") +
           std::to_string(static_cast<int>(size));
}

// Basic Latin, Latin-1, Cyrillic and its supplement, and the few symbols UI text uses. Lives as long
// as the process: the atlas keeps the pointer until it is built.
const ImWchar* GlyphRanges() {
    static const ImWchar ranges[] = {
        0x0020, 0x00FF, // Basic Latin and Latin-1
        0x0400, 0x052F, // Cyrillic and Cyrillic Supplement
        0x2010, 0x2026, // dashes, quotes, bullet, ellipsis
        0x2116, 0x2116, // numero sign
        0xFFFD, 0xFFFD, // replacement character for broken text
        0,
    };
    return ranges;
}

void AddFace(ImFontAtlas& atlas, const std::string& file, UI::FontStyle style) {
    std::error_code error;
    // ImGui asserts (aborts, in Debian's build) on a file it can't read, so look first.
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("UiFonts: font file " + file + " is missing; its text is drawn with ImGui's own font");
        return;
    }
    for (const float size : UiFonts::BakedSizes) {
        ImFontConfig config;
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        const std::string name = FaceName(style, size);
        std::snprintf(config.Name, sizeof(config.Name), "%s", name.c_str());
        atlas.AddFontFromFileTTF(file.c_str(), size, &config, GlyphRanges());
    }
}

ImFont* FindFace(const ImFontAtlas& atlas, const std::string& name) {
    for (ImFont* font : atlas.Fonts) {
        if (font->ConfigData != nullptr && name == font->ConfigData->Name) {
            return font;
        }
    }
    return nullptr;
}

// The sample's width at one unit per em as the layout measures it (0 when its face can't be read).
// The layout always measures with the shared cache, whose answers never change, so this is worked out
// once rather than on every frame that asks for the current faces.
float LayoutSampleWidth(UI::FontStyle style) {
    static const std::array<float, Styles.size()> widths = [] {
        std::array<float, Styles.size()> measured{};
        for (std::size_t index = 0; index < Styles.size(); ++index) {
            try {
                for (const char32_t codePoint : UI::DecodeUtf8(MeasureSample)) {
                    measured[index] += UI::FontCache::Shared().Advance(codePoint, Styles[index], 1.0f);
                }
            } catch (const UI::FontError&) {
                measured[index] = 0.0f;
            }
        }
        return measured;
    }();
    return widths[style == UI::FontStyle::Bold ? 1 : 0];
}

} // namespace

void UiFonts::Build(const UI::FontFiles& files) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Keeps the atlas from doubling its height just to reach a power of two.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    AddFace(atlas, files.Regular, UI::FontStyle::Regular);
    AddFace(atlas, files.Bold, UI::FontStyle::Bold);
}

UiFonts UiFonts::Current() {
    UiFonts fonts;
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    for (std::size_t style = 0; style < StyleCount; ++style) {
        for (std::size_t size = 0; size < BakedSizes.size(); ++size) {
            fonts._faces[style][size] = FindFace(atlas, FaceName(Styles[style], BakedSizes[size]));
        }
        if (ImFont* largest = fonts._faces[style].back()) {
            fonts._heightPerEm[style] = MeasureHeightPerEm(*largest, Styles[style]);
        }
    }
    return fonts;
}

UiFonts::Choice UiFonts::Pick(UI::FontStyle style, float emPixels) const {
    const std::size_t index = style == UI::FontStyle::Bold ? 1 : 0;
    const float height = emPixels * _heightPerEm[index];
    const Faces& faces = _faces[index];
    ImFont* chosen = nullptr;
    for (ImFont* face : faces) {
        if (face != nullptr) {
            chosen = face;
            if (face->FontSize >= height) {
                break;
            }
        }
    }
    if (chosen == nullptr) {
        // No DejaVu face in the atlas: ImGui's own font, at the asked size.
        return {ImGui::GetFont(), emPixels};
    }
    return {chosen, height};
}

float UiFonts::MeasureHeightPerEm(ImFont& font, UI::FontStyle style) {
    const float imguiWidth = font.CalcTextSizeA(font.FontSize, FLT_MAX, 0.0f, MeasureSample.data(),
                                                MeasureSample.data() + MeasureSample.size())
                                 .x;
    // Without the layout's faces any ratio will do: that text is never laid out.
    const float emWidth = LayoutSampleWidth(style);
    return imguiWidth > 0.0f && emWidth > 0.0f ? font.FontSize * emWidth / imguiWidth : 1.0f;
}

} // namespace Platform::Render
