/*
 * Draws small scenes through a real offscreen front end and checks the pixels read back. The suite
 * opens one front end and one folder of textures, while SetUp builds a fresh scene for each test.
 * A test changes that scene, draws it, and compares pixels at fixed offsets from the picture's
 * centre or at projected world points. Since the front end outlives the scenes, what one draw
 * leaves behind could show in the next, and some tests look for that. Without a GL context the
 * tests are skipped.
 */
#include "platform/render/SceneRenderer.h"

#include "RenderTestSupport.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <unistd.h>

namespace Platform::Render {
namespace {

using namespace Testing;
using Scene::Euler;
using Scene::GameObject;
using Scene::Vector3;

// A grey box at the origin turned 45 degrees about y, seen from 5 units in front (-z): its +x face is on
// the right of the picture, its -z face on the left. The light shines along -x, onto the +x face only.
class SceneRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        assets = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           ("tuvra_render_test_assets-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*assets);
        WriteRedTexture(*assets / "red.png");
        // Released from its unique_ptr because the static field owns it until TearDownTestSuite.
        // It is null when no context could be opened, with the reason left in skipReason.
        frontEnd = OpenOffscreen(*skipReason, *assets).release();
    }

    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, which covers the skipped suite. The front end goes
        // before the folder it was given.
        delete frontEnd;
        frontEnd = nullptr;
        std::filesystem::remove_all(*assets);
        delete assets;
    }

    static void WriteRedTexture(const std::filesystem::path& path) {
        PngImage red{2, 2, {}};
        for (int i = 0; i < 4; ++i) {
            red.Rgba.insert(red.Rgba.end(), {255, 0, 0, 255});
        }
        std::string error;
        ASSERT_TRUE(red.Save(path, error)) << error;
    }

    void SetUp() override {
        if (frontEnd == nullptr) {
            // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests can
            // use frontEnd without a null check of their own.
            GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << *skipReason;
        }
        BuildScene();
    }

    // A fresh scene, for tests that draw several cases.
    void BuildScene() {
        // Replacing the scene destroys the old one, so environment, box and material are set anew
        // below. References that a test took from the earlier scene must not be used after this.
        sceneHolder = std::make_unique<Scene::Scene>();
        Scene::Scene& scene = *sceneHolder;
        GameObject& eye = scene.CreateObject("Camera");
        eye.SetTag(Scene::Camera::MainCameraTag);
        eye.transform().SetPosition({0.0f, 0.0f, -5.0f});
        eye.AddComponent<Scene::Camera>().FieldOfView = 40.0f;

        GameObject& sun = scene.CreateObject("Sun");
        // A light shines along its forward axis, +z when unturned; -90 degrees about y turns that
        // to -x.
        sun.transform().SetRotation(Euler(0.0f, -90.0f, 0.0f));
        sun.AddComponent<Scene::Light>();

        environment = &scene.CreateObject("Environment").AddComponent<Scene::Environment>();
        environment->Settings.Background = {0.1f, 0.3f, 0.6f, 1.0f};
        environment->Settings.Ambient = {0.2f, 0.2f, 0.2f, 1.0f};

        box = &scene.CreateObject("Box");
        // The turn gives the +x face the normal (0.707, 0, -0.707) and the -z face (-0.707, 0,
        // -0.707). Both face the camera equally and meet in a vertical edge at the picture's
        // centre.
        box->transform().SetRotation(Euler(0.0f, 45.0f, 0.0f));
        box->AddComponent<Scene::MeshFilter>().Mesh = {Scene::PrimitiveType::Box, Vector3(1.0f)};
        material = &box->AddComponent<Scene::MeshRenderer>().Material;
        material->Color = {0.8f, 0.8f, 0.8f, 1.0f};
    }

    PngImage Draw() {
        frontEnd->DrawFrame(*sceneHolder);
        std::string error;
        std::optional<PngImage> frame = frontEnd->ReadFrame(error);
        EXPECT_TRUE(frame.has_value()) << error;
        // A failed read is recorded, but the test goes on with an empty image, so the width has to
        // be checked before pixels are read from it.
        return frame.value_or(PngImage{});
    }

    // Has to match the background set in BuildScene; in bytes it is (26, 77, 153).
    Rgb Background() const { return ToBytes(0.1f, 0.3f, 0.6f); }

    // Colours drawn as they are: no sunlight, full ambient; the turned box goes.
    void DrawUnlit() {
        // BuildScene undoes these changes, so a test that rebuilds the scene has to call this
        // again afterwards.
        sceneHolder->Find("Sun")->SetActive(false);
        environment->Settings.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        box->SetActive(false);
    }

    GameObject& AddShape(Scene::PrimitiveType primitive, const Vector3& position, const Vector3& size,
                         const Scene::Vector4& colour, GameObject* parent = nullptr) {
        // The shapes share one name, so Find can't tell them apart; a test that needs one later
        // keeps the returned reference.
        GameObject& object = sceneHolder->CreateObject("Shape", parent);
        // Relative to the parent, or to the world when there is none.
        object.transform().SetLocalPosition(position);
        object.AddComponent<Scene::MeshFilter>().Mesh = {primitive, size};
        object.AddComponent<Scene::MeshRenderer>().Material.Color = colour;
        return object;
    }

    // Where a world point lands in a frame drawn through the scene's camera, column and row from the top.
    std::pair<int, int> PixelOf(const Vector3& world, const PngImage& frame) const {
        const auto& camera = *sceneHolder->Find("Camera")->GetComponent<Scene::Camera>();
        // The aspect ratio has to be that of the frame, or the projected columns would not match
        // the picture.
        const Scene::Vector4 clip =
            SceneRenderer::ViewProjection(camera, static_cast<float>(frame.Width) /
                                                      static_cast<float>(frame.Height)) *
            Scene::Vector4(world, 1.0f);
        // Dividing by w gives -1 to 1 across the view. Rows count downward while y grows upward,
        // hence the minus in the next line: with y / w = 0.5 and a height of 600 the row is (0.5 -
        // 0.25) * 600 = 150. The point must be in view, as the result is not limited to the frame.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.Width);
        const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(frame.Height);
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    Rgb PixelAtWorld(const PngImage& frame, const Vector3& world) const {
        const auto [x, y] = PixelOf(world, frame);
        return PixelAt(frame, x, y);
    }

    // Static because one front end serves the whole suite, while the scene and the pointers into
    // it belong to a single test.
    static inline DesktopFrontEnd* frontEnd = nullptr;
    static inline std::string* skipReason = new std::string;
    static inline std::filesystem::path* assets = nullptr;

    std::unique_ptr<Scene::Scene> sceneHolder;
    // These three point into the scene that sceneHolder owns and are null until BuildScene has
    // run.
    Scene::Environment* environment = nullptr;
    GameObject* box = nullptr;
    Scene::Material* material = nullptr;
};

TEST_F(SceneRendererTest, LitFaceIsOnTheRightAndBackgroundFillsTheRest) {
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    const int centreX = frame.Width / 2;
    const int centreY = frame.Height / 2;
    EXPECT_TRUE(Near(PixelAt(frame, 20, 20), Background()));
    EXPECT_TRUE(Near(PixelAt(frame, frame.Width - 20, frame.Height - 20), Background()));

    // The box's front edge lies on the centre column, so the samples step 60 pixels aside to land
    // well within one face.
    const Rgb lit = PixelAt(frame, centreX + 60, centreY);
    const Rgb shadowed = PixelAt(frame, centreX - 60, centreY);
    // Light 0.707 on the lit face plus ambient; ambient only on the other (0.8 grey each time).
    EXPECT_TRUE(Near(lit, ToBytes(0.8f * 0.907f, 0.8f * 0.907f, 0.8f * 0.907f), 4));
    // 0.8 * 0.2 = 0.16 is byte 41, against 185 on the lit face, so mixing up the two sides can't
    // pass.
    EXPECT_TRUE(Near(shadowed, ToBytes(0.16f, 0.16f, 0.16f), 4));
}

TEST_F(SceneRendererTest, HiddenObjectsAreNotDrawn) {
    // The lambdas reach the box through `this`, so they act on the one that BuildScene made just
    // before the call.
    const std::vector<std::pair<const char*, std::function<void()>>> hide{
        {"object inactive", [this] { box->SetActive(false); }},
        {"renderer disabled", [this] { box->GetComponent<Scene::MeshRenderer>()->SetEnabled(false); }},
        {"parent inactive",
         [this] {
             GameObject& parent = sceneHolder->CreateObject("Parent");
             box->transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
    };
    for (const auto& [name, apply] : hide) {
        // A new scene for each case: with the last case's hiding still in force, the next would
        // pass without testing anything.
        BuildScene();
        apply();
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2, frame.Height / 2), Background())) << name;
    }
}

TEST_F(SceneRendererTest, WithoutAUsableCameraOnlyTheBackgroundIsDrawn) {
    // The last two cases keep an active camera but spoil its projection: the depth range is
    // reversed, or the zero angle has a tangent of 0, by which a projection divides.
    const std::vector<std::pair<const char*, std::function<void(GameObject&)>>> spoil{
        {"no active camera", [](GameObject& eye) { eye.SetActive(false); }},
        {"far before near", [](GameObject& eye) { eye.GetComponent<Scene::Camera>()->FarClip = 0.1f; }},
        {"flat field of view",
         [](GameObject& eye) { eye.GetComponent<Scene::Camera>()->FieldOfView = 0.0f; }},
    };
    for (const auto& [name, apply] : spoil) {
        BuildScene();
        apply(*sceneHolder->Find("Camera"));
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2, frame.Height / 2), Background())) << name;
    }
}

TEST_F(SceneRendererTest, FogHidesWhatIsBeyondItsEnd) {
    environment->Settings.Fog = true;
    environment->Settings.FogColor = {0.9f, 0.5f, 0.1f, 1.0f};
    // The box's nearest point is 5 - 0.707 = 4.29 units from the camera, past the fog's end at 1,
    // so the fog colour must wholly replace the lit grey.
    environment->Settings.FogStart = 0.5f;
    environment->Settings.FogEnd = 1.0f;
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), ToBytes(0.9f, 0.5f, 0.1f)));
}

TEST_F(SceneRendererTest, TextureTintedByTheMaterialColour) {
    material->Color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The name has no extension; it stands for red.png in the assets folder.
    material->Texture = "red";
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    // White times red times the light of 0.907 leaves (0.907, 0, 0), so texture, colour and light
    // have to be multiplied together.
    EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), ToBytes(0.907f, 0.0f, 0.0f), 4));
}

TEST_F(SceneRendererTest, MissingTextureDrawsThePlainColour) {
    material->Texture = "no/such/picture";
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    // 0.8 * 0.907 = 0.7256, the same grey as on a lit box without a texture.
    EXPECT_TRUE(
        Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), ToBytes(0.7256f, 0.7256f, 0.7256f), 4));
}

TEST_F(SceneRendererTest, ScreenshotIsWrittenTopRowFirst) {
    // Only the upper half of the picture has the box.
    box->transform().SetPosition({0.0f, 1.0f, 0.0f});
    Draw();
    const std::filesystem::path path = *assets / "shot.png";
    std::string error;
    ASSERT_TRUE(frontEnd->SaveScreenshot(path.string(), error)) << error;
    const std::optional<PngImage> shot = PngImage::Load(path, error);
    ASSERT_TRUE(shot.has_value()) << error;
    ASSERT_EQ(shot->Width, static_cast<int>(frontEnd->WindowSize().x));
    ASSERT_EQ(shot->Height, static_cast<int>(frontEnd->WindowSize().y));
    // With the rows stored bottom first, the two samples would trade places and both checks would
    // fail.
    EXPECT_FALSE(Near(PixelAt(*shot, shot->Width / 2 + 30, shot->Height / 2 - 230), Background()));
    EXPECT_TRUE(Near(PixelAt(*shot, shot->Width / 2 + 30, shot->Height / 2 + 230), Background()));
}

TEST_F(SceneRendererTest, ScreenshotToAnUnwritablePlaceFailsWithAReason) {
    // A frame is drawn first, so that the path is what makes the saving fail.
    Draw();
    std::string error;
    EXPECT_FALSE(frontEnd->SaveScreenshot((*assets / "no_such_folder" / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SceneRendererTest, AttachedFramesSizeTheCanvasesAndDraw) {
    Scene::Scene& scene = *sceneHolder;
    UI::Canvas& canvas = UI::Canvas::Create(scene);
    Input::InputState state;
    Input::InputFeed feed{state};
    frontEnd->AttachTo(scene, feed);
    feed.AttachTo(scene);
    // Running the scene's frame is what draws here; the test does not call DrawFrame.
    scene.RunFrame(0.02f);
    // The front end outlives this test but the feed and the scene do not, so the tie has to be cut
    // before they go.
    frontEnd->Detach();

    EXPECT_EQ(canvas.WindowSize(), frontEnd->WindowSize());
    std::string error;
    const std::optional<PngImage> frame = frontEnd->ReadFrame(error);
    ASSERT_TRUE(frame.has_value()) << error;
    EXPECT_TRUE(Near(PixelAt(*frame, 20, 20), Background()));
    EXPECT_FALSE(Near(PixelAt(*frame, frame->Width / 2 + 60, frame->Height / 2), Background()));
    EXPECT_FALSE(frontEnd->QuitRequested());
}

TEST_F(SceneRendererTest, ManyCopiesOfTwoShapesKeepTheirOwnPlacesAndColours) {
    DrawUnlit();
    constexpr int Columns = 6;
    constexpr int Rows = 4;
    // Red grows by 0.2 per column and green by a third per row, far more than the tolerance of 2
    // bytes, so copies with swapped colours are noticed.
    const auto colourOf = [](int column, int row) {
        return Scene::Vector4(column / (Columns - 1.0f), row / (Rows - 1.0f), 0.5f, 1.0f);
    };
    // Centres lie 0.5 apart around the origin, the first at (-1.25, -0.75). The copies are 0.25
    // wide, which leaves gaps of 0.25 between them.
    const auto centreOf = [](int column, int row) {
        return Vector3((column - (Columns - 1) / 2.0f) * 0.5f, (row - (Rows - 1) / 2.0f) * 0.5f, 0.0f);
    };
    // Boxes and spheres alternate, so each shape's copies are spread over the creation order.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const auto primitive =
                (row + column) % 2 == 0 ? Scene::PrimitiveType::Box : Scene::PrimitiveType::Sphere;
            AddShape(primitive, centreOf(column, row), Vector3(0.25f), colourOf(column, row));
        }
    }
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const Scene::Vector4 colour = colourOf(column, row);
            EXPECT_TRUE(
                Near(PixelAtWorld(frame, centreOf(column, row)), ToBytes(colour.r, colour.g, colour.b)))
                << "column " << column << ", row " << row;
        }
    }
    // A point 0.25 to the right of the first centre is halfway to the next copy, in the middle of
    // the gap.
    EXPECT_TRUE(Near(PixelAtWorld(frame, centreOf(0, 0) + Vector3(0.25f, 0.0f, 0.0f)), Background()));
    // The inactive box is not counted, so 6 * 4 = 24 shapes are drawn, with one draw call for the
    // boxes and one for the spheres.
    EXPECT_EQ(frontEnd->SceneStats().Drawn, Columns * Rows);
    EXPECT_EQ(frontEnd->SceneStats().DrawCalls, 2);
}

TEST_F(SceneRendererTest, WhatIsWhollyOutOfViewIsSkippedAndWhatReachesInIsDrawn) {
    // The camera stands at z = -5 and looks along +z, so z = -10 is behind it.
    AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, -10.0f}, Vector3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    AddShape(Scene::PrimitiveType::Sphere, {40.0f, 0.0f, 0.0f}, Vector3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    // Centred well left of the view, but long enough (along its parent's turned z) to reach into it.
    GameObject& turned = sceneHolder->CreateObject("Turned");
    turned.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    // The parent's turn maps local z onto world x, so the centre lies at x = -6 and the length of
    // 8 runs from -10 to -2. Testing the centre alone, or leaving out the parent's turn, would
    // give the wrong answer. The sample at x = -2.5 is close to the end that shows.
    AddShape(Scene::PrimitiveType::Box, {0.0f, -1.2f, -6.0f}, {0.3f, 0.3f, 8.0f}, {0.9f, 0.9f, 0.2f, 1.0f},
             &turned);
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    EXPECT_FALSE(Near(PixelAtWorld(frame, {0.0f, 0.0f, 0.0f}), Background()));
    EXPECT_FALSE(Near(PixelAtWorld(frame, {-2.5f, -1.2f, 0.0f}), Background()));
    // The two drawn are the fixture's own box and the turned bar; the two culled are the red
    // shapes. Objects without a renderer count in neither number.
    EXPECT_EQ(frontEnd->SceneStats().Drawn, 2);
    EXPECT_EQ(frontEnd->SceneStats().Culled, 2);
}

TEST_F(SceneRendererTest, SeeThroughObjectsBlendFromTheFarthestToTheNearest) {
    // Made nearest first, so drawing them in creation order would hide the middle one behind the nearest.
    for (const auto nearest : {Scene::PrimitiveType::Box, Scene::PrimitiveType::Sphere}) {
        BuildScene();
        DrawUnlit();
        const Vector3 thin{1.0f, 1.0f, 0.1f};
        // As a box the nearest shape is of the same kind as the others, as a sphere it is not, so
        // gathering shapes by kind must not upset the order by depth.
        AddShape(nearest, {0.0f, 0.0f, -1.0f}, thin, {1.0f, 0.0f, 0.0f, 0.5f});
        AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, thin, {0.0f, 1.0f, 0.0f, 0.5f});
        AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 1.0f}, thin, {0.0f, 0.0f, 1.0f, 1.0f});
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        // Green over blue, then red over that; each once, through the face turned to the camera.
        EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2, frame.Height / 2), ToBytes(0.5f, 0.25f, 0.25f), 3))
            << Scene::PrimitiveName(nearest);
    }
}

TEST_F(SceneRendererTest, ObjectsAtPlacesThatAreNotNumbersLeaveTheRestOfTheFrameAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 40; ++i) {
        // NaN compares false with any number, so it gives a sort by distance no consistent order.
        // One shape in three has such a place; the others stand in a row at y = 1.5, clear of the
        // sampled pixels.
        const Vector3 position =
            i % 3 == 0 ? Vector3(nan) : Vector3(0.1f * static_cast<float>(i) - 2.0f, 1.5f, 0.0f);
        // Alpha 0.5 makes the spheres see-through, so they need ordering by distance.
        AddShape(Scene::PrimitiveType::Sphere, position, Vector3(0.2f), {0.9f, 0.1f, 0.1f, 0.5f});
    }
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    EXPECT_FALSE(Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), Background()));
    EXPECT_TRUE(Near(PixelAt(frame, 20, 20), Background()));
}

TEST_F(SceneRendererTest, TheFacesTurnedToTheCameraAreTheOnesDrawn) {
    // Light along +z, from behind the camera: the two near faces of the turned box are lit, its far
    // faces are not, so drawing the far faces instead of the near ones shows as a dark box.
    const Rgb litGrey = ToBytes(0.8f * 0.907f, 0.8f * 0.907f, 0.8f * 0.907f);
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"as made", [] {}},
        {"mirrored by a negative scale",
         [this] {
             // A negative scale on one axis reverses the winding of the triangles, so culling by
             // winding has to be switched round for it. The box is symmetric, so the right picture
             // is the same in the three cases.
             box->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
         }},
        {"mirrored by its size",
         [this] {
             box->GetComponent<Scene::MeshFilter>()->Mesh.Size = {1.0f, -1.0f, 1.0f};
         }},
    };
    for (const auto& [name, apply] : cases) {
        BuildScene();
        // Unturned, the light shines along +z, 45 degrees off both near faces, so both get 0.707
        // plus the ambient 0.2.
        sceneHolder->Find("Sun")->transform().SetRotation(Scene::IdentityRotation);
        apply();
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2 - 60, frame.Height / 2), litGrey, 4)) << name;
        EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), litGrey, 4)) << name;
    }
}

TEST_F(SceneRendererTest, APlaneIsSeenFromBothSides) {
    box->GetComponent<Scene::MeshFilter>()->Mesh = {Scene::PrimitiveType::Plane, Vector3(2.0f)};
    // If a plane's back were skipped as a box's is, it would vanish at one of the two tilts.
    // SetRotation replaces the earlier turn, so the scene need not be rebuilt in between.
    for (const float tilt : {-60.0f, 60.0f}) {
        box->transform().SetRotation(Euler(tilt, 0.0f, 0.0f));
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        EXPECT_FALSE(Near(PixelAt(frame, frame.Width / 2, frame.Height / 2), Background())) << tilt;
    }
}

TEST_F(SceneRendererTest, ParticlesAreSquaresFacingTheCameraFromAnySide) {
    DrawUnlit();
    GameObject& sparks = sceneHolder->CreateObject("Sparks");
    auto& system = sparks.AddComponent<Scene::ParticleSystem>();
    // One particle that does not move, fade or change size and lives far longer than the 0.02
    // seconds run below, so both views look at the same square.
    system.Settings = {.Burst = 1,
                       .RatePerSecond = 0.0f,
                       .Lifetime = 10.0f,
                       .Velocity = Vector3(0.0f),
                       .StartColor = {1.0f, 0.0f, 0.0f, 1.0f},
                       .EndColor = {1.0f, 0.0f, 0.0f, 1.0f},
                       .StartSize = 1.0f,
                       .EndSize = 1.0f};
    // The burst comes out only when the scene runs a frame; drawing alone would leave nothing to
    // see.
    sceneHolder->RunFrame(0.02f);
    ASSERT_EQ(system.Particles().size(), 1u);
    GameObject& eye = *sceneHolder->Find("Camera");
    // From the front, and from the side, where a square lying in one plane would be seen edge on.
    for (const float yaw : {0.0f, -90.0f}) {
        eye.transform().SetRotation(Euler(0.0f, yaw, 0.0f));
        // Uses the turn just set, so the order matters: stepping back 5 units along the new
        // forward keeps the origin in the middle of the picture.
        eye.transform().SetPosition(-eye.transform().Forward() * 5.0f);
        const PngImage frame = Draw();
        ASSERT_GT(frame.Width, 0);
        const Vector3 right = eye.transform().Right();
        EXPECT_TRUE(Near(PixelAtWorld(frame, Vector3(0.0f)), ToBytes(1.0f, 0.0f, 0.0f), 4)) << yaw;
        // The square reaches 0.5 from its centre along both axes, so (0.4, 0.4) is inside it, yet
        // 0.57 from the centre and so outside a disc of radius 0.5. The later sample at 0.7 is
        // past the edge.
        EXPECT_TRUE(
            Near(PixelAtWorld(frame, right * 0.4f + Vector3(0.0f, 0.4f, 0.0f)), ToBytes(1.0f, 0.0f, 0.0f), 4))
            << "a corner of the square, " << yaw;
        EXPECT_TRUE(Near(PixelAtWorld(frame, right * 0.7f), Background())) << yaw;
    }
}

} // namespace
} // namespace Platform::Render

namespace Platform::Render {
namespace {

// The mean column of the pixels of row `y` that are not the background; -1 when there are none.
float MeanColumnOf(const PngImage& frame, int y, const Testing::Rgb& background) {
    float sum = 0.0f;
    int count = 0;
    for (int x = 0; x < frame.Width; ++x) {
        // The tolerance is wider than the default, which keeps pixels that barely differ from the
        // background out of the mean. Columns 10, 11 and 12 give 11.
        if (!Testing::Near(Testing::PixelAt(frame, x, y), background, 8)) {
            sum += static_cast<float>(x);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : -1.0f;
}

TEST_F(SceneRendererTest, SwayingMaterialsLeanWithTheWindGlobalsTheirTopsTheMost) {
    DrawUnlit();
    GameObject& stalk =
        AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 0.2f}, {0.9f, 0.9f, 0.2f, 1.0f});
    sceneHolder->Globals().SetVector("WIND_SETTINGS_WorldDirectionAndSpeed", {1.0f, 0.0f, 0.0f, 40.0f});
    sceneHolder->Globals().SetFloat("WIND_SETTINGS_FlexNoiseScale", 1.0f / 175.0f);
    sceneHolder->Globals().SetFloat("WIND_SETTINGS_GustScale", 1.0f);
    // The wind is already set, but the material does not sway yet, so this frame gives the stalk's
    // resting place.
    const PngImage still = Draw();
    ASSERT_GT(still.Width, 0);
    stalk.GetComponent<Scene::MeshRenderer>()->Material.Sway = true;
    const PngImage swaying = Draw();
    // The stalk spans y from -1 to 1, so both rows lie just inside its ends. The two frames have
    // the same size, so rows found for one serve the other.
    const int top = PixelOf({0.0f, 0.85f, 0.0f}, still).second;
    const int bottom = PixelOf({0.0f, -0.95f, 0.0f}, still).second;
    const float stillTop = MeanColumnOf(still, top, Background());
    // An empty row would put -1 into the subtraction below and pass for a large shift.
    ASSERT_GE(stillTop, 0.0f);
    // Downwind is +x, the right of the picture; the foot moves a small part of what the top does.
    const float topShift = MeanColumnOf(swaying, top, Background()) - stillTop;
    const float footShift =
        MeanColumnOf(swaying, bottom, Background()) - MeanColumnOf(still, bottom, Background());
    EXPECT_GT(topShift, 8.0f);
    EXPECT_GE(footShift, 0.0f);
    // If the top moves 20 pixels, the foot has to move less than 4.
    EXPECT_LT(footShift, topShift * 0.2f);
}

TEST_F(SceneRendererTest, WithoutWindASwayingMaterialStaysStill) {
    // One scene's wind must not blow in the next one drawn.
    {
        Scene::Scene windy;
        windy.Globals().SetVector("WIND_SETTINGS_WorldDirectionAndSpeed", {1.0f, 0.0f, 0.0f, 40.0f});
        // The front end is shared, so wind values that this draw leaves in it would still be there
        // for the next scene, which sets none of its own.
        frontEnd->DrawFrame(windy);
    }
    DrawUnlit();
    AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 0.2f}, {0.9f, 0.9f, 0.2f, 1.0f})
        .GetComponent<Scene::MeshRenderer>()
        ->Material.Sway = true;
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    const int top = PixelOf({0.0f, 0.85f, 0.0f}, frame).second;
    // A stalk at rest is centred, so its mean column is the middle to within about half a pixel,
    // and the limit of 2 leaves room for rounding. The -1 of an empty row fails here too.
    EXPECT_NEAR(MeanColumnOf(frame, top, Background()), static_cast<float>(frame.Width) / 2.0f, 2.0f);
}

TEST_F(SceneRendererTest, TheTextureSizeLimitDrawsASmallerCopyOfEveryTexture) {
    // Red and blue halves: at full size the plate's middle shows one of them, at half size (1 x 1)
    // their mix.
    PngImage halves{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    std::string error;
    ASSERT_TRUE(halves.Save(*assets / "halves.png", error)) << error;
    DrawUnlit();
    GameObject& plate =
        AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.1f}, {1.0f, 1.0f, 1.0f, 1.0f});
    plate.GetComponent<Scene::MeshRenderer>()->Material.Texture = "halves";
    const PngImage full = Draw();
    ASSERT_GT(full.Width, 0);
    // A limit of 1 halves the sides, but none goes below one pixel: 2 x 1 becomes 1 x 1, the mix
    // (0.5, 0, 0.5).
    sceneHolder->Quality().TextureLimit = 1;
    const PngImage half = Draw();
    sceneHolder->Quality().TextureLimit = 0;
    // With the limit back at 0 the first picture must return, so the smaller copy may not replace
    // the full texture for good.
    const PngImage fullAgain = Draw();
    // 60 pixels left of the middle is inside one half of the plate, away from the seam where the
    // colours meet.
    const int x = full.Width / 2 - 60;
    const int y = full.Height / 2;
    EXPECT_FALSE(Near(PixelAt(full, x, y), PixelAt(half, x, y), 30));
    EXPECT_TRUE(Near(PixelAt(half, x, y), ToBytes(0.5f, 0.0f, 0.5f), 12));
    EXPECT_TRUE(Near(PixelAt(fullAgain, x, y), PixelAt(full, x, y)));
}

TEST_F(SceneRendererTest, FogDensityThickensFogBeforeTheLinearStart) {
    environment->Settings.Fog = true;
    environment->Settings.FogColor = {0.9f, 0.5f, 0.1f, 1.0f};
    // The box begins about 4.3 units from the camera, so linear fog from 100 to 200 leaves it
    // clear and only the density can cover it.
    environment->Settings.FogStart = 100.0f;
    environment->Settings.FogEnd = 200.0f;
    // Taken before the density is set, at a corner without the box, to show that the fog colour
    // isn't there from the start.
    const Rgb clear = PixelAt(Draw(), 0, 0);
    environment->Settings.FogDensity = 5.0f;
    const PngImage frame = Draw();
    ASSERT_GT(frame.Width, 0);
    EXPECT_FALSE(Near(clear, ToBytes(0.9f, 0.5f, 0.1f)));
    EXPECT_TRUE(Near(PixelAt(frame, frame.Width / 2 + 60, frame.Height / 2), ToBytes(0.9f, 0.5f, 0.1f)));
}

TEST_F(SceneRendererTest, GradientAmbientLightsUpwardAndDownwardFacesApart) {
    DrawUnlit();
    // DrawUnlit writes Ambient as well, so it has to run before these lines. Pure colours tell
    // which ambient light a face gets: red from above, blue from below. Green in either picture
    // would mean that the equator's light had mixed in.
    environment->Settings.GradientAmbient = true;
    environment->Settings.Ambient = {1.0f, 0.0f, 0.0f, 1.0f};
    environment->Settings.AmbientEquator = {0.0f, 1.0f, 0.0f, 1.0f};
    environment->Settings.AmbientGround = {0.0f, 0.0f, 1.0f, 1.0f};
    // Seen from straight above and straight below, a white plate shows its top and bottom faces.
    AddShape(Scene::PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {4.0f, 0.1f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto& eye = sceneHolder->Find("Camera")->transform();
    eye.SetPosition({0.0f, 5.0f, 0.0f});
    // Turning 90 degrees about x swings the view from +z to straight down; -90 swings it straight
    // up.
    eye.SetRotation(Euler(90.0f, 0.0f, 0.0f));
    const PngImage fromAbove = Draw();
    eye.SetPosition({0.0f, -5.0f, 0.0f});
    eye.SetRotation(Euler(-90.0f, 0.0f, 0.0f));
    const PngImage fromBelow = Draw();
    ASSERT_GT(fromAbove.Width, 0);
    EXPECT_TRUE(
        Near(PixelAt(fromAbove, fromAbove.Width / 2, fromAbove.Height / 2), ToBytes(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(
        Near(PixelAt(fromBelow, fromBelow.Width / 2, fromBelow.Height / 2), ToBytes(0.0f, 0.0f, 1.0f)));
}

} // namespace
} // namespace Platform::Render
