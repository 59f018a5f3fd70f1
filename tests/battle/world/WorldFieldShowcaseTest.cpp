// Draws the battle field in the world offscreen and keeps the picture under the build tree
// (screenshots/battle_world_field.png), so a person can look at the art: two fighters on the dais, an
// obstacle and the step marker. The checks make sure the field, the marker and the sky were drawn.
#include "../../platform/render/RenderTestSupport.h"
#include "battle/world/CellMarker.h"
#include "battle/world/WorldFieldFixture.h"
#include "platform/render/DesktopFrontEnd.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace TuvraClient::WorldSpaceBattle {
namespace {

using Platform::Render::PngImage;
namespace Testing = Platform::Render::Testing;

// Adds an offscreen front end, a sky and a sun to the field fixture, so that tests can draw real
// frames and look at pixels and draw counts.
class WorldFieldShowcaseTest : public WorldFieldFixture {
protected:
    void SetUp() override {
        _frontEnd = Testing::OpenOffscreen(_reason, TUVRA_SOURCE_DIR "/assets");
        // Skips the test where no GL context can be opened; the rest of the setup and the tests
        // use the front end without checking it.
        TUVRA_SKIP_WITHOUT_GL(_frontEnd, _reason);
        const Platform::Scene::ColorPalette& palette = templates.Palette();
        auto& environment = scene.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
        environment.Settings.Background = *palette.Find("sky");
        environment.Settings.Ambient = {0.42f, 0.44f, 0.50f, 1.0f};
        Platform::Scene::GameObject& sun = scene.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
        sun.AddComponent<Platform::Scene::Light>().Color = *palette.Find("sun");
        const Vector2 window = _frontEnd->WindowSize();
        // Replaces the screen size given by the base fixture with the real window's. Taps in these
        // tests go through OnScreen, which uses the same window, and not through TapAt, which
        // projects for the fixed ScreenPixels.
        view.BattleCamera().Construct({.Input = input, .ScreenSize = [window] { return window; }});
    }

    // Draws one frame, saves it as a PNG beside the binary folder and reads the pixels back. A
    // failed save or read is reported without stopping the test, so callers check the optional
    // before using the picture.
    std::optional<PngImage> Draw(const std::string& name) {
        _frontEnd->DrawFrame(scene);
        std::string error;
        const std::filesystem::path folder =
            std::filesystem::path(TUVRA_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(_frontEnd->SaveScreenshot((folder / (name + ".png")).string(), error)) << error;
        std::optional<PngImage> frame = _frontEnd->ReadFrame(error);
        EXPECT_TRUE(frame.has_value()) << error;
        return frame;
    }

    // The result is in window units, not in pixels of the picture read back. A point that cannot
    // be projected gives (-1, -1), which lies outside the window.
    Vector2 OnScreen(const Vector3& world) const {
        return view.BattleCamera()
            .View()
            .WorldToScreenPoint(world, _frontEnd->WindowSize())
            .value_or(Vector2(-1.0f));
    }

    std::unique_ptr<Platform::Render::DesktopFrontEnd> _frontEnd;
    std::string _reason;
};

TEST_F(WorldFieldShowcaseTest, TwoFightersAnObstacleAndTheStepMarkerOnTheDais) {
    State(Fighter(LocalPlayer, {2, 2}, 0, 1) + "," + Fighter("9", {3, 1}, 1, 2, 1), R"({"x":1,"y":1})");
    // The camera a little round to the side, so the enemy stands clear of the player.
    view.BattleCamera().SetAngles(-25.0f, 32.0f);
    // One second of frames lets the new camera angles reach the transform before anything is
    // projected or drawn.
    Frames(20);
    const Vector3 markerCell = view.Cell({3, 3})->transform().Position();
    // Taken from the same view as the later picture, so the same pixel can be compared with and
    // without the marker.
    const std::optional<PngImage> before = Draw("battle_world_field_no_marker");
    const Vector2 window = _frontEnd->WindowSize();
    taps.ActionTap.Raise(Vector3(OnScreen(markerCell), 0.0f));
    ASSERT_NE(view.Marker(), nullptr);
    Frames(12);
    const std::optional<PngImage> after = Draw("battle_world_field");
    ASSERT_TRUE(before && after);

    // Scales from window units to picture pixels, as the two sizes may differ: with a picture
    // twice as wide as the window, x = 300 in the window is column 600.
    const Vector2 marker = OnScreen(markerCell) * Vector2(static_cast<float>(after->Width) / window.x,
                                                          static_cast<float>(after->Height) / window.y);
    const int x = static_cast<int>(marker.x);
    const int y = static_cast<int>(marker.y);
    EXPECT_GT(Testing::Brightness(Testing::PixelAt(*after, x, y)),
              Testing::Brightness(Testing::PixelAt(*before, x, y)) + 60)
        << "the glowing marker lights its cell";
    const Platform::Scene::Color sky = *templates.Palette().Find("sky");
    EXPECT_TRUE(Testing::Near(Testing::PixelAt(*after, 2, 2), Testing::ToBytes(sky.r, sky.g, sky.b), 6))
        << "the sky, not the world, lies behind the field";
    // A point 0.4 above the feet falls on the body and not on the floor of the cell.
    const Vector2 player =
        OnScreen(FighterOf(LocalPlayer).transform().Position() + Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_FALSE(Testing::Near(Testing::PixelAt(*after, static_cast<int>(player.x * after->Width / window.x),
                                                static_cast<int>(player.y * after->Height / window.y)),
                               Testing::ToBytes(sky.r, sky.g, sky.b), 10))
        << "the player's fighter is drawn";
}

// A world of 400 posts on the ground round the origin, seen by its own camera: while the field is
// shown, its camera is the one drawn through and none of the world is drawn; hidden, the world is back.
TEST_F(WorldFieldShowcaseTest, WhileTheFieldIsShownNothingOfTheWorldIsDrawn) {
    for (int i = 0; i < 400; ++i) {
        Platform::Scene::GameObject& post = scene.CreateObject("Post");
        // Lays out 20 columns by 20 rows, 3 units apart: post 0 is at (-30, 1, 0) and post 399 at
        // (27, 1, 57). With boxes 2 high, a centre at y = 1 puts their feet on the ground.
        post.transform().SetPosition(
            {static_cast<float>(i % 20 - 10) * 3.0f, 1.0f, static_cast<float>(i / 20) * 3.0f});
        post.AddComponent<Platform::Scene::MeshFilter>().Mesh = {Platform::Scene::PrimitiveType::Box,
                                                                 Vector3(1.0f, 2.0f, 1.0f)};
        post.AddComponent<Platform::Scene::MeshRenderer>();
    }
    Platform::Scene::GameObject& eye = scene.CreateObject("World Camera");
    // The tag makes this the world's main camera, which competes with the field's own. It stands
    // behind the first row and looks down at 30 degrees over the posts, so they would show up in
    // the counts if it were drawn through.
    eye.SetTag(Platform::Scene::Camera::MainCameraTag);
    eye.transform().SetPosition({0.0f, 12.0f, -20.0f});
    eye.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    eye.AddComponent<Platform::Scene::Camera>();
    State(Fighter(LocalPlayer, {2, 2}, 0) + "," + Fighter("9", {4, 2}, 1));
    Frames(3);
    // An upper bound for the draw count: the field's own renderers, some of which may be out of
    // view.
    const int arenaParts =
        static_cast<int>(view.gameObject().GetComponentsInChildren<Platform::Scene::MeshRenderer>().size());

    Draw("battle_world_field_over_the_world");
    const Platform::Render::SceneDrawStats shown = _frontEnd->SceneStats();
    EXPECT_GT(shown.Drawn, 0);
    EXPECT_LE(shown.Drawn, arenaParts) << "only the field's own parts are drawn";
    // At least 400 and not exactly, because parts of the field outside the view may be culled as
    // well.
    EXPECT_GE(shown.Culled, 400) << "every post of the world lies beyond the field camera's far plane";

    view.Show(false);
    Frames(1);
    Draw("battle_world_field_hidden");
    const Platform::Render::SceneDrawStats hidden = _frontEnd->SceneStats();
    // Far below 400, which leaves room for posts outside the view, yet enough to show that the
    // posts are back.
    EXPECT_GT(hidden.Drawn, 100) << "the world's camera draws the world again";
}

} // namespace
} // namespace TuvraClient::WorldSpaceBattle
