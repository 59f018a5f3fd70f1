/*
 * Draws the packaged tiles and mountains with OpenGL in an offscreen window and checks a few
 * pixels of the result. One front end is shared by the whole suite, while each test builds its own
 * scene, runs for one season and lays out its objects before placing a camera, sun and sky. World
 * points are projected through that same camera to find the pixels to compare with the sky's
 * colour. The pictures are also saved for viewing. Where no OpenGL can be opened, the tests are
 * skipped.
 */
#include "environment/scenery/SceneryComponents.h"
#include "environment/scenery/SceneryRandom.h"
#include "map/mountains/Mountain.h"
#include "map/mountains/MountainsProvider.h"
#include "map/tiles/MapTile.h"
#include "map/tiles/MapTileFactory.h"
#include "map/tiles/TileComponents.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Environment::Map {
namespace {

using namespace Platform::Render::Testing;
using Platform::Scene::Vector3;

// Kinds per row of the layout; the rows after the first go south.
constexpr int Columns = 5;
// Each kind is a 2 x 2 block turned 0, 90, 180 and 270 degrees, with a free tile between blocks.
constexpr int BlockStride = 3;

// Draws every packaged tile kind, side by side, for one season, and keeps the picture under the build
// tree (screenshots/tiles_<season>.png) for a person to look at.
class TileRenderTest : public ::testing::TestWithParam<SeasonType> {
protected:
    // Opened once for all seasons. The raw pointer owns the front end until TearDownTestSuite
    // deletes it; it stays null when opening fails, and skipReason then holds the cause.
    static void SetUpTestSuite() { frontEnd = OpenOffscreen(skipReason).release(); }
    static void TearDownTestSuite() {
        delete frontEnd;
        frontEnd = nullptr;
    }

    void SetUp() override {
        if (frontEnd == nullptr) {
            // Skipping in SetUp keeps the test body from running, so the tests can use frontEnd
            // without checking it.
            GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << skipReason;
        }
        RegisterTileComponents(registry);
        // The components are given a pointer to the fixture's random source, which is declared
        // before the registry and so outlives it.
        Environment::Weather::RegisterSceneryComponents(registry, {nullptr, &random});
        Platform::Physics::RegisterTemplateTypes(registry);
        Mountain::RegisterTemplateType(registry);
        std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
        std::stringstream text;
        text << file.rdbuf();
        library.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", text.str()));
    }

    // The grid point of the south-west tile of kind `kind`'s block.
    static TuvraClient::Network::IntPoint BlockOf(int kind) {
        // Kind 8 is in column 3 of row 1, so its block starts at (9, -3); kind 10 opens row 2 at
        // (0, -6).
        return {(kind % Columns) * BlockStride, -(kind / Columns) * BlockStride};
    }

    void LayOut(SeasonType season) {
        for (std::uint8_t kind = 0; kind < factory.GetSettings().Tiles.size(); ++kind) {
            const auto corner = BlockOf(kind);
            const std::int16_t turns[4] = {0, 90, 180, 270};
            for (int i = 0; i < 4; ++i) {
                // The index gives both place and turn: 0 is the south-west tile unturned, 1 the
                // tile east of it at 90 degrees, 2 the one to the north at 180, 3 the north-east
                // one at 270.
                factory.Create(kind, {corner.x + i % 2, corner.y + i / 2}, turns[i], season);
            }
        }
        // The columns run from tile 0 to 13, so their middle is 6.5 tiles, or 32.5 units, east.
        Look(Vector3(5.0f * 6.5f, 0.0f, -5.0f * 4.0f), Vector3(0.0f, 62.0f, -42.0f));
    }

    // A camera at `centre + offset` looking at `centre`, the sun and the sky.
    void Look(const Vector3& centre, const Vector3& offset) {
        // PixelOf finds the camera by this name, so Look has to run before it. Each call makes new
        // objects; call it once per test.
        Platform::Scene::GameObject& eye = scene.CreateObject("Camera");
        eye.SetTag(Platform::Scene::Camera::MainCameraTag);
        eye.transform().SetPosition(centre + offset);
        // Computed from the eye's position, which therefore has to be set first.
        eye.transform().SetRotation(Platform::Scene::LookRotation(centre - eye.transform().Position()));
        eye.AddComponent<Platform::Scene::Camera>().FieldOfView = 50.0f;
        Platform::Scene::GameObject& sun = scene.CreateObject("Sun");
        sun.transform().SetRotation(Platform::Scene::Euler(50.0f, -30.0f, 0.0f));
        sun.AddComponent<Platform::Scene::Light>();
        auto& environment = scene.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
        // The tests repeat these three numbers as the sky colour they compare with, so a change
        // here has to be made there too.
        environment.Settings.Background = {0.61f, 0.78f, 0.91f, 1.0f};
        environment.Settings.Ambient = {0.45f, 0.47f, 0.5f, 1.0f};
    }

    // Where a world point lands in the frame, column and row from the top.
    std::pair<int, int> PixelOf(const Vector3& world, const Platform::Render::PngImage& frame) const {
        const auto& camera = *scene.Find("Camera")->GetComponent<Platform::Scene::Camera>();
        // Projects with the frame's own aspect ratio, then divides by w to get -1 to 1 across the
        // picture. The point at (0, 0) lands at half the width and half the height; y is turned
        // over because rows count downwards. The point must be in front of the camera and in view,
        // as nothing is clamped here.
        const auto clip = Platform::Render::SceneRenderer::ViewProjection(
                              camera, static_cast<float>(frame.Width) / static_cast<float>(frame.Height)) *
                          Platform::Scene::Vector4(world, 1.0f);
        return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.Width)),
                static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(frame.Height))};
    }

    static inline Platform::Render::DesktopFrontEnd* frontEnd = nullptr;
    static inline std::string skipReason;
    Platform::Scene::Scene scene;
    Platform::Physics::PhysicsWorld physics{scene};
    Environment::Weather::SceneryRandom random;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary library{
        scene, registry,
        Platform::Scene::TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/assets/templates")};
    MapTileFactory factory{library, MapTileFactory::Settings::Packaged()};
};

// Used in the file names and as the test name suffix, so the names must differ from each other and
// hold only characters that GoogleTest accepts in test names.
const char* NameOf(SeasonType season) {
    switch (season) {
    case SeasonType::Spring:
        return "spring";
    case SeasonType::Summer:
        return "summer";
    case SeasonType::Autumn:
        return "autumn";
    case SeasonType::Winter:
        return "winter";
    }
    return "none";
}

// A failed ASSERT returns from this helper only: the test is marked as failed, but its caller goes
// on.
void Save(Platform::Render::DesktopFrontEnd& frontEnd, const std::string& name) {
    const auto folder = std::filesystem::path(TUVRA_BIN_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(frontEnd.SaveScreenshot((folder / name).string(), error)) << error;
}

TEST_P(TileRenderTest, DrawsEveryKindOnItsSquare) {
    LayOut(GetParam());
    frontEnd->DrawFrame(scene);
    std::string error;
    const auto frame = frontEnd->ReadFrame(error);
    ASSERT_TRUE(frame.has_value()) << error;
    const auto folder = std::filesystem::path(TUVRA_BIN_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    // Saved before the colours are checked, so a run that fails there still leaves its picture to
    // look at.
    ASSERT_TRUE(frontEnd->SaveScreenshot(
        (folder / (std::string("tiles_") + NameOf(GetParam()) + ".png")).string(), error))
        << error;

    // The middle of the road crossing is road, the middle of deep water is water, both unlike the sky.
    const auto crossing = BlockOf(8);
    // The block starts at tile (9, -3), so this is the centre of its unturned tile, (45, -15).
    const auto [rx, ry] = PixelOf({5.0f * crossing.x, 0.04f, 5.0f * crossing.y}, *frame);
    const auto water = BlockOf(10);
    // Half a tile further each way from the centre of tile (0, -6) is (2.5, -27.5), the corner
    // where the block's four tiles meet.
    const auto [wx, wy] = PixelOf({5.0f * water.x + 2.5f, -0.15f, 5.0f * water.y + 2.5f}, *frame);
    const Rgb sky = ToBytes(0.61f, 0.78f, 0.91f);
    EXPECT_FALSE(Near(PixelAt(*frame, rx, ry), sky, 10));
    EXPECT_FALSE(Near(PixelAt(*frame, wx, wy), sky, 10));
    // Tells the two apart as well, which the comparisons with the sky would not do if both were
    // drawn in one colour.
    EXPECT_FALSE(Near(PixelAt(*frame, rx, ry), PixelAt(*frame, wx, wy), 10));
}

// The fourteen mountains in a row on rocky ground, two rows of seven, dressed for the season.
TEST_P(TileRenderTest, DrawsEveryMountainOnTheGround) {
    MountainsProvider provider(MountainsProvider::Settings::Packaged(), library, {});
    for (int x = -2; x < 68; ++x) {
        for (int z = -6; z < 26; ++z) {
            // Kind 5 fills every seventh column from x = 3 on and kind 4 the rest, which puts
            // stripes across the ground.
            factory.Create(x % 7 == 3 ? 5 : 4, {x, z}, 0, GetParam());
        }
    }
    for (int subtype = 0; subtype < 14; ++subtype) {
        Mountain& mountain = provider.InstantiateObject(0, subtype);
        for (auto* weather : mountain.gameObject().GetComponentsInChildren<WeatherMaterialSwitch>()) {
            weather->TryChangeSeasonType(GetParam());
        }
        // Seven to a row, 45 units apart, with 60 between the rows: subtype 8 stands at (45, 60).
        mountain.Init({45.0f * (subtype % 7), 0.0f, 60.0f * (subtype / 7)});
    }
    Look(Vector3(140.0f, 0.0f, 40.0f), Vector3(0.0f, 130.0f, -150.0f));
    // Mountains hide the tiles under them only as frames run. Six frames are 0.3 seconds, a little
    // more than the 0.25 in which MountainTest expects tiles to be gone.
    for (int frame = 0; frame < 6; ++frame) {
        scene.RunFrame(0.05f);
    }
    frontEnd->DrawFrame(scene);
    Save(*frontEnd, std::string("mountains_") + NameOf(GetParam()) + ".png");
    std::string error;
    const auto frame = frontEnd->ReadFrame(error);
    ASSERT_TRUE(frame.has_value()) << error;
    // The summit of the first mountain is drawn over the sky.
    const auto [x, y] = PixelOf({0.0f, 29.0f, 0.0f}, *frame);
    EXPECT_FALSE(Near(PixelAt(*frame, x, y), ToBytes(0.61f, 0.78f, 0.91f), 10));
}

// Runs each test once per season and ends its name with the season, as in
// DrawsEveryKindOnItsSquare/winter.
INSTANTIATE_TEST_SUITE_P(Seasons, TileRenderTest,
                         ::testing::Values(SeasonType::Spring, SeasonType::Summer, SeasonType::Autumn,
                                           SeasonType::Winter),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace
} // namespace Environment::Map
