// Draws every packaged map object and the three buildings offscreen and keeps the pictures under the
// build tree (screenshots/), so a person can look at the art; the checks make sure something was drawn.
#include "../../platform/render/RenderTestSupport.h"
#include "MapObjectTestSupport.h"
#include "PackagedTemplates.h"
#include "core/log/AppLogger.h"
#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/MapObjectsInstaller.h"
#include "map/buildings/PortObj.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Environment::Map::Object::Interactive {
namespace {

using MapObjectTests::PackagedObjects;
using Platform::Render::PngImage;
using Platform::Scene::Vector3;

// The offscreen front end is opened once and shared by the whole suite, while each test gets its
// own scene with light, ground and camera. A test places its objects first and then calls Shoot
// for each view, which draws the scene as it stands at that moment.
class MapObjectShowcaseTest : public MapObjectTests::MapObjectScene {
protected:
    static void SetUpTestSuite() {
        // A failed opening leaves the pointer null and the explanation in skipReason. The raw
        // pointer owns the front end from here until TearDownTestSuite deletes it.
        frontEnd = Platform::Render::Testing::OpenOffscreen(*skipReason).release();
    }
    static void TearDownTestSuite() {
        delete frontEnd;
        frontEnd = nullptr;
    }

    void SetUp() override {
        // A machine without offscreen OpenGL skips the tests instead of failing them. The skip
        // leaves SetUp early, so the ground and camera pointers remain null and the test body does
        // not run.
        if (frontEnd == nullptr) {
            GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << *skipReason;
        }
        Fallback = PackagedObjects::Source();
        // Must come before the lookups below. The results of Find are dereferenced unchecked, so
        // the palette has to contain each colour name used in this fixture.
        Library.SetPalette(PackagedObjects::Palette());
        const Platform::Scene::ColorPalette& palette = Library.Palette();
        auto& environment = World.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
        environment.Settings.Background = *palette.Find("sky");
        environment.Settings.Ambient = {0.45f, 0.47f, 0.52f, 1.0f};
        Platform::Scene::GameObject& sun = World.CreateObject("Sun");
        sun.transform().SetRotation(Platform::Scene::Euler(50.0f, -35.0f, 0.0f));
        sun.AddComponent<Platform::Scene::Light>().Color = *palette.Find("sun");
        Platform::Scene::GameObject& ground = World.CreateObject("Ground");
        ground.SetLayer(Platform::Scene::Layers::MapTiles);
        // The box is 0.2 high, so lowering its centre by 0.1 puts the top face at height 0, where
        // the objects stand.
        ground.transform().SetPosition({0, -0.1f, 0});
        ground.AddComponent<Platform::Scene::MeshFilter>().Mesh = {Platform::Scene::PrimitiveType::Box,
                                                                   {600, 0.2f, 600}};
        // Points into the ground's material, so PlaceEveryObject can recolour the ground later
        // without searching for it. It is valid as long as the ground object exists.
        _groundColour = &ground.AddComponent<Platform::Scene::MeshRenderer>().Material.Color;
        *_groundColour = *palette.Find("grass.summer");
        _camera = &World.CreateObject("Camera");
        // DrawFrame is handed the scene and no camera, so the tag marks the one to draw from.
        _camera->SetTag(Platform::Scene::Camera::MainCameraTag);
        _camera->AddComponent<Platform::Scene::Camera>().FieldOfView = 40.0f;
    }

    // Every preset in a row along x, and behind it the trees and stones again, scanned.
    void PlaceEveryObject(Season season) {
        // Trees take their season from here and not from an argument, so it has to be set before
        // the first one is created.
        Objects.Seasons.Current = season;
        auto factories = Objects.Factories(Library);
        const MapObjectPresets& presets = Objects.Presets();
        float x = -24.0f;
        // Returns the centre of the next slot and moves x to the slot's far edge. Starting at -24,
        // a tree slot of 4.5 gives -21.75 and leaves x at -19.5, so the next tree stands at
        // -17.25. Slots of different widths therefore join without overlapping.
        const auto next = [&x](float width) {
            x += width / 2;
            const float at = x;
            x += width / 2;
            return at;
        };
        for (const ObjectPreset& preset : presets.Trees.TreePresets) {
            const float at = next(4.5f);
            factories.Trees.Create(preset.Type, {at, 0, 0});
            // The camera looks from negative z, so z = 7 is behind the plain tree of the same
            // type. Both share one x, which makes them easy to compare in the picture.
            factories.Trees.Create(preset.Type, {at, 0, 7}).Activate();
        }
        for (const ObjectPreset& preset : presets.Stones.StonePresets) {
            const float at = next(3.0f);
            factories.Stones.Create(preset.Type, {at, 0, 0}, season);
            factories.Stones.Create(preset.Type, {at, 0, 7}, season).Activate();
        }
        for (const ObjectPreset& preset : presets.Herbs.HerbPresets) {
            // Small objects stand at z = -1, slightly nearer to the camera than the trees and
            // stones.
            factories.Herbs.Create(preset.Type, {next(1.6f), 0, -1}, season);
        }
        for (const ObjectPreset& preset : presets.Mushrooms.TreePresets) {
            factories.Mushrooms.Create(preset.Type, {next(1.6f), 0, -1});
        }
        for (const ObjectPreset& preset : presets.Chests._chestPresets) {
            factories.Chests.Create(preset.Type, {next(2.4f), 0, -1}, season);
        }
        // The index is the season's value minus one, so the enum has to run from spring as 1 to
        // winter as 4 in this order.
        const char* ground[] = {"grass.spring", "grass.summer", "grass.autumn", "grass.winter"};
        *_groundColour = *Library.Palette().Find(ground[static_cast<int>(season) - 1]);
    }

    // Draws from `eye` towards `target`, saves the picture and returns the share of pixels that are not sky.
    float Shoot(const Vector3& eye, const Vector3& target, const std::string& name) {
        // The position has to be set before LookAt, because the direction to the target depends on
        // where the camera stands.
        _camera->transform().SetPosition(eye);
        _camera->transform().LookAt(target);
        frontEnd->DrawFrame(World);
        std::string error;
        // The pictures go into a folder next to the binary directory, which is created on demand.
        // An existing picture of the same name is replaced, so each shot needs a name of its own.
        const std::filesystem::path folder =
            std::filesystem::path(TUVRA_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frontEnd->SaveScreenshot((folder / (name + ".png")).string(), error)) << error;
        std::optional<PngImage> frame = frontEnd->ReadFrame(error);
        // Returning 0 after the failure keeps the pixel loop away from a missing frame, and it
        // also fails the caller's minimum share.
        if (!frame) {
            ADD_FAILURE() << error;
            return 0.0f;
        }
        const Platform::Scene::Color sky = *Library.Palette().Find("sky");
        // Converted to bytes in the same form as the frame's pixels, so the comparison below is
        // made in whole steps per channel.
        const auto skyBytes = Platform::Render::Testing::ToBytes(sky.r, sky.g, sky.b);
        std::size_t drawn = 0;
        for (int y = 0; y < static_cast<int>(frame->Height); ++y) {
            for (int x = 0; x < static_cast<int>(frame->Width); ++x) {
                const auto pixel = Platform::Render::Testing::PixelAt(*frame, x, y);
                // A pixel counts as drawn when its three channel differences add up to more than
                // 6. Differences of 2, 2 and 2 still count as sky, which absorbs small rounding in
                // rendering, while 3, 2 and 2 count as drawn.
                drawn += std::abs(pixel[0] - skyBytes[0]) + std::abs(pixel[1] - skyBytes[1]) +
                                     std::abs(pixel[2] - skyBytes[2]) >
                                 6
                             ? 1
                             : 0;
            }
        }
        return static_cast<float>(drawn) / static_cast<float>(frame->Width * frame->Height);
    }

    static inline Platform::Render::DesktopFrontEnd* frontEnd = nullptr;
    // Allocated during static initialisation, so it exists by the time SetUpTestSuite writes the
    // reason into it.
    static inline auto* skipReason = new std::string;
    PackagedObjects Objects;
    Platform::Scene::Color* _groundColour = nullptr;
    Platform::Scene::GameObject* _camera = nullptr;
};

TEST_F(MapObjectShowcaseTest, EveryObjectInSummer) {
    PlaceEveryObject(Season::Summer);
    // The ground counts as drawn too, so the share shows that the scene rendered and filled the
    // view, not that each object is present. Judging the objects is left to a person looking at
    // the picture.
    EXPECT_GT(Shoot({-1, 14, -40}, {-1, 1.5f, 3}, "map_objects_summer"), 0.5f);
    EXPECT_GT(Shoot({-15, 5, -9}, {-15, 2.0f, 3}, "map_objects_trees"), 0.5f);
    EXPECT_GT(Shoot({16, 3, -8}, {16, 0.3f, -1}, "map_objects_small"), 0.5f);
}

TEST_F(MapObjectShowcaseTest, EveryObjectInAutumn) {
    PlaceEveryObject(Season::Autumn);
    EXPECT_GT(Shoot({-1, 14, -40}, {-1, 1.5f, 3}, "map_objects_autumn"), 0.5f);
}

TEST_F(MapObjectShowcaseTest, EveryObjectInWinter) {
    PlaceEveryObject(Season::Winter);
    EXPECT_GT(Shoot({-1, 14, -40}, {-1, 1.5f, 3}, "map_objects_winter"), 0.5f);
}

TEST_F(MapObjectShowcaseTest, TheThreeBuildings) {
    // The logger comes first, then the session that uses it, then the installer that uses the
    // session, so that they are destroyed in the opposite order.
    TuvraClient::Services::AppLogger logger;
    TuvraClient::Network::SessionController session(
        std::make_unique<TuvraClient::Network::ScriptedWebSocket>(), "key", logger);
    // The empty braces leave the template names at their defaults, so the packaged buildings are
    // made instead of test templates.
    Object::MapObjectsInstaller installer(Library, session, {});
    // Called just for its effect of creating the castle. It is not moved, and the other two
    // buildings are placed on either side of it.
    installer.Castle();
    // The port's quay faces the sea on its west.
    Platform::Scene::GameObject& sea = World.CreateObject("Sea");
    // The sea is 60 wide, so it covers x from -136 to -76 and its shore lies 14 units west of the
    // port's position. Its top is at 0.02, slightly above the ground's top at 0, so the ground
    // does not cover the water.
    sea.transform().SetPosition({-106, 0, 4});
    sea.AddComponent<Platform::Scene::MeshFilter>().Mesh = {Platform::Scene::PrimitiveType::Box,
                                                            {60, 0.04f, 120}};
    sea.AddComponent<Platform::Scene::MeshRenderer>().Material.Color =
        *Library.Palette().Find("water.shallow");
    installer.Port().transform().SetPosition({-62, 0, 4});
    installer.Academy().transform().SetPosition({60, 0, 0});
    // The wide view takes in much more sky than the close ones, so it has to fill only 0.3 of the
    // picture instead of 0.5.
    EXPECT_GT(Shoot({0, 48, -100}, {0, 4, 0}, "buildings"), 0.3f);
    EXPECT_GT(Shoot({-40, 14, -30}, {-62, 3, 4}, "building_port"), 0.5f);
    EXPECT_GT(Shoot({40, 12, -30}, {60, 6, 0}, "building_academy"), 0.5f);
    EXPECT_GT(Shoot({0, 22, -52}, {0, 5, 0}, "building_castle"), 0.5f);
}

} // namespace
} // namespace Environment::Map::Object::Interactive
