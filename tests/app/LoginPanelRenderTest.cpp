// The login panel as a window draws it: the real panel, drawn offscreen (no display needed).
#include "panels/PanelTestSupport.h"
#include "panels/login/LoginPanel.h"
#include "platform/render/DesktopFrontEnd.h"
#include "platform/render/PngImage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Platform::Render::PngImage;
using Platform::Scene::Vector2;
using Rgb = std::array<int, 3>;

// Reads one pixel from rows of four-byte RGBA and drops the alpha. In a frame 100 wide, pixel (10,
// 2) starts at byte (2 * 100 + 10) * 4 = 840. Fractions are cut off, and the pixel must lie inside
// the frame.
Rgb At(const PngImage& frame, Vector2 pixel) {
    const int x = static_cast<int>(pixel.x);
    const int y = static_cast<int>(pixel.y);
    const std::size_t i = (static_cast<std::size_t>(y) * frame.Width + x) * 4;
    return {frame.Rgba[i], frame.Rgba[i + 1], frame.Rgba[i + 2]};
}

// The channel that differs most decides: with a tolerance of 6, 100 and 106 are near, 100 and 107
// are not.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 6) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST(LoginPanelRender, TheLoginButtonStandsOutOfThePanelAndItsCyrillicCaptionIsDrawn) {
    // Has to be set before the front end starts SDL, which reads it when choosing a video driver.
    // The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Platform::Render::DesktopFrontEnd> window;
    try {
        window = std::make_unique<Platform::Render::DesktopFrontEnd>("login panel test");
    } catch (const std::exception& failure) {
        GTEST_SKIP() << "no OpenGL through SDL's offscreen driver here: " << failure.what();
    }
    Platform::Scene::Scene scene;
    PanelTests::MemorySettingsStore settings;
    PanelTests::MemoryCredentialStore credentials;
    Platform::UI::Canvas& canvas = Platform::UI::Canvas::Create(scene);
    TuvraClient::UI::LoginPanel& panel =
        TuvraClient::UI::LoginPanel::Create(canvas.gameObject(), settings, credentials);
    panel.Show(true);
    window->UpdateCanvases(scene);
    window->DrawFrame(scene);
    std::string error;
    const std::optional<PngImage> frame = window->ReadFrame(error);
    ASSERT_TRUE(frame) << error;

    // The rectangle is in canvas units with y growing upwards, so each sample point goes through
    // CanvasToScreen before a pixel is read.
    const Platform::UI::Rect button =
        Platform::UI::RectTransform::Of(panel.LoginButton->gameObject())->Rect();
    const auto screen = [&canvas](Vector2 point) { return canvas.CanvasToScreen(point); };
    // One sample is 40 units left of the button at mid height, on the panel; the other is 6 units
    // inside the button's corner, clear of the centred caption.
    const Rgb panelColour = At(*frame, screen({button.X - 40.0f, button.Center().y}));
    const Rgb buttonColour = At(*frame, screen({button.X + 6.0f, button.Y + 6.0f}));
    EXPECT_FALSE(Near(panelColour, buttonColour)) << "the login button must stand out of the panel";

    // "Войти" is drawn inside its measured bounds, centred on the button.
    const auto* caption = panel.LoginButton->gameObject().GetComponentInChildren<Platform::UI::RichText>();
    ASSERT_NE(caption, nullptr);
    const Platform::UI::TextBounds bounds = caption->Bounds();
    const float left = button.X + caption->LineOffset(caption->Layout().Lines().at(0));
    const float top = button.Y + button.Height - caption->TopOffset();
    // Samples the caption's bounds every 1.5 units and counts the points that differ from the
    // button colour by more than 12 in some channel. A caption that was not drawn would leave the
    // count near 0.
    int textPixels = 0;
    for (float x = left; x < left + bounds.Width; x += 1.5f) {
        for (float y = top - bounds.Height; y < top; y += 1.5f) {
            textPixels += Near(At(*frame, screen({x, y})), buttonColour, 12) ? 0 : 1;
        }
    }
    EXPECT_GT(textPixels, 30);
}

} // namespace
