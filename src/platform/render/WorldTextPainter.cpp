/*
 * Projects each active world text through the main camera into window pixels and adds its plate
 * and letters to an ImGui draw list. The view-projection matrix and the camera's up vector are
 * computed once per call. Each text then projects two points, its centre and a point one text size
 * above it, and the pixel distance between them becomes the font size.
 */
#include "platform/render/WorldTextPainter.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/UiFonts.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldText.h"

#include <cfloat>
#include <imgui.h>
#include <optional>

namespace Platform::Render {
namespace {

// Lines whose letters would be smaller than this many pixels are not drawn.
constexpr float SmallestPixels = 4.0f;
// Share of the font size added left and right of the text; half as much goes above and below. A 20
// pixel font gets 5 and 2.5 pixels.
constexpr float PlatePadding = 0.25f;

ImU32 ToImColor(const Scene::Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// Gives window pixels with y running down. In an 800 x 600 window, ndc (0.5, 0.5) lands at (600,
// 150).
std::optional<Scene::Vector2> ToScreen(const Scene::Matrix4& viewProjection, const Scene::Vector3& point,
                                       Scene::Vector2 windowSize) {
    const Scene::Vector4 clip = viewProjection * Scene::Vector4(point, 1.0f);
    // At or behind the eye's plane, dividing by w would fail or mirror the point into view.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const Scene::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    return Scene::Vector2((ndc.x * 0.5f + 0.5f) * windowSize.x, (0.5f - ndc.y * 0.5f) * windowSize.y);
}

} // namespace

void WorldTextPainter::Draw(const Scene::Scene& scene, Scene::Vector2 windowSize, ImDrawList& list,
                            const UiFonts& fonts) {
    const Scene::Camera* camera = Scene::Camera::Main(scene);
    const std::vector<Scene::WorldText*>& texts = scene.RoleList<Scene::WorldText>();
    if (camera == nullptr || texts.empty() || windowSize.y <= 0.0f) {
        return;
    }
    const Scene::Matrix4 viewProjection = SceneRenderer::ViewProjection(*camera, windowSize.x / windowSize.y);
    const Scene::Vector3 up = camera->transform().Up();
    for (const Scene::WorldText* text : texts) {
        if (!text->IsActiveAndEnabled() || text->Text.empty()) {
            continue;
        }
        const Scene::Vector3 position = text->transform().Position();
        const auto centre = ToScreen(viewProjection, position, windowSize);
        // Measured along the camera's up, not the world's, so the height doesn't shrink when the
        // camera looks down.
        const auto top = ToScreen(viewProjection, position + up * text->Size, windowSize);
        if (!centre || !top) {
            continue;
        }
        const float pixels = glm::length(*top - *centre);
        if (pixels < SmallestPixels) {
            continue;
        }
        const UiFonts::Choice font = fonts.Pick(UI::FontStyle::Bold, pixels);
        const char* begin = text->Text.data();
        const char* end = begin + text->Text.size();
        const ImVec2 size = font.Font->CalcTextSizeA(font.Size, FLT_MAX, 0.0f, begin, end);
        const ImVec2 corner(centre->x - size.x / 2, centre->y - size.y / 2);
        if (text->Background.a > 0.0f) {
            const float pad = font.Size * PlatePadding;
            // Added before the text, because ImGui draws in list order and the plate would
            // otherwise cover the letters.
            list.AddRectFilled(ImVec2(corner.x - pad, corner.y - pad * 0.5f),
                               ImVec2(corner.x + size.x + pad, corner.y + size.y + pad * 0.5f),
                               ToImColor(text->Background), pad);
        }
        list.AddText(font.Font, font.Size, corner, ToImColor(text->Color), begin, end);
    }
}

} // namespace Platform::Render
