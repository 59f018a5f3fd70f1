// Draws the packaged characters offscreen and keeps the pictures under the build tree (screenshots/),
// so a person can look at the art: every model in a row, and a close look at the work and walk poses
// with a name label. The checks make sure the models and the label were drawn.
#include "../platform/render/RenderTestSupport.h"
#include "PackagedCharacters.h"
#include "platform/render/DesktopFrontEnd.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace CharacterTest {
namespace {

using Platform::Render::PngImage;
using TuvraClient::Gameplay::CharController;
using TuvraClient::Gameplay::TargetAction;

class CharacterShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        _frontEnd = Platform::Render::Testing::OpenOffscreen(_reason, TUVRA_SOURCE_DIR "/assets");
        TUVRA_SKIP_WITHOUT_GL(_frontEnd, _reason);
        const Platform::Scene::ColorPalette& palette = _packaged.Templates.Palette();
        Platform::Scene::Scene& world = _packaged.World;
        auto& environment = world.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
        environment.Settings.Background = *palette.Find("sky");
        environment.Settings.Ambient = {0.45f, 0.47f, 0.52f, 1.0f};
        Platform::Scene::GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetRotation(Platform::Scene::Euler(50.0f, -35.0f, 0.0f));
        sun.AddComponent<Platform::Scene::Light>().Color = *palette.Find("sun");
        Platform::Scene::GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(Platform::Scene::Layers::MapTiles);
        ground.transform().SetPosition({0, -0.1f, 0});
        ground.AddComponent<Platform::Scene::MeshFilter>().Mesh = {Platform::Scene::PrimitiveType::Box,
                                                                   {600, 0.2f, 600}};
        ground.AddComponent<Platform::Scene::MeshRenderer>().Material.Color = *palette.Find("grass.summer");
        _camera = &world.CreateObject("Camera");
        _camera->SetTag(Platform::Scene::Camera::MainCameraTag);
        _camera->AddComponent<Platform::Scene::Camera>().FieldOfView = 40.0f;
    }

    CharController& Place(int race, int level, bool male, Platform::Scene::Vector3 at) {
        CharController& character = _packaged.Factory.Create(race, level, male);
        character.Move(at);
        character.transform().SetEulerAngles({0, 180, 0});
        return character;
    }

    // Places the camera before the frames run: models out of its view are not posed.
    void Aim(const Platform::Scene::Vector3& eye, const Platform::Scene::Vector3& target) {
        _camera->transform().SetPosition(eye);
        _camera->transform().LookAt(target);
    }

    // Draws what the camera sees, saves the picture and returns how many pixels are not sky.
    int Shoot(const std::string& name) {
        _frontEnd->DrawFrame(_packaged.World);
        std::string error;
        const std::filesystem::path folder =
            std::filesystem::path(TUVRA_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(_frontEnd->SaveScreenshot((folder / (name + ".png")).string(), error)) << error;
        std::optional<PngImage> frame = _frontEnd->ReadFrame(error);
        if (!frame) {
            ADD_FAILURE() << error;
            return 0;
        }
        const Platform::Scene::Color sky = *_packaged.Templates.Palette().Find("sky");
        const auto skyBytes = Platform::Render::Testing::ToBytes(sky.r, sky.g, sky.b);
        int drawn = 0;
        for (int y = 0; y < static_cast<int>(frame->Height) / 2; ++y) {
            for (int x = 0; x < static_cast<int>(frame->Width); ++x) {
                drawn += Platform::Render::Testing::Near(Platform::Render::Testing::PixelAt(*frame, x, y),
                                                         skyBytes, 6)
                             ? 0
                             : 1;
            }
        }
        return drawn;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _packaged.World.RunFrame(1.0f / 30.0f);
        }
    }

    PackagedCharacters _packaged;
    std::unique_ptr<Platform::Render::DesktopFrontEnd> _frontEnd;
    std::string _reason;
    Platform::Scene::GameObject* _camera = nullptr;
};

TEST_F(CharacterShowcaseTest, EveryRaceSexAndLevel) {
    float x = -13.0f;
    for (int race : {1, 2, 3}) {
        for (bool male : {true, false}) {
            for (int level = 1; level <= 3; ++level) {
                Place(race, level, male, {x, 0, 0});
                x += 1.3f;
            }
        }
        x += 0.6f;
    }
    Place(99, 1, true, {-3.0f, 0, 4.0f});
    Place(4, 1, true, {2.0f, 0, 4.0f});
    // The row runs from x = -13 to 10.3; the view is centred on it with room for the outer models.
    Aim({-1.35f, 5.0f, -21.0f}, {-1.35f, 1.0f, 1.5f});
    Frames(2);
    EXPECT_GT(Shoot("characters_all"), 2000);
}

TEST_F(CharacterShowcaseTest, WorkWalkAndTheNameLabel) {
    CharController& chopper = Place(1, 2, true, {-2.0f, 0, 0});
    chopper.SetTarget({-2.0f, 0, 0.3f}, TargetAction::ChopTree, false);
    CharController& miner = Place(3, 3, true, {0.0f, 0, 0});
    miner.SetTarget({0.0f, 0, 0.3f}, TargetAction::DigOre, false);
    CharController& walker = Place(2, 3, false, {2.0f, 0, 0});
    walker.SetCamera(nullptr);
    walker.SetData("Алёна", "5", true);
    walker.Active(true);
    walker.SetTarget({2.0f, 0, -40.0f}, TargetAction::Move, false);
    CharController& dragon = Place(4, 1, true, {4.5f, 0, 1.5f});
    dragon.SetRun(true);
    dragon.SetTarget({4.5f, 0, -40.0f}, TargetAction::Move, false);
    // Wide enough for the dragon-kin, which runs towards the camera and takes off.
    Aim({1.75f, 3.0f, -9.5f}, {1.75f, 1.4f, 0.0f});
    Frames(14);
    EXPECT_GT(Shoot("characters_work"), 2000);
}

} // namespace
} // namespace CharacterTest
