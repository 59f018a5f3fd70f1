#include "environment/scenery/SceneryComponents.h"
#include "environment/scenery/SceneryRandom.h"
#include "map/tiles/TileComponents.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Scene;

constexpr float FrameSeconds = 1.0f / 60.0f;
// The built area: 3 x 3 chunks of 5 x 5 tiles.
constexpr int TilesPerSide = 15;
constexpr float TileSize = 5.0f;

// The packaged tile templates with the packaged palette and the tile and scenery types, as the game
// scene reads them, and a camera that turns a little every frame (the billboards follow it).
struct TileWorld {
    Environment::Weather::SceneryRandom Random;
    Platform::Scene::ComponentRegistry Registry;
    Scene World;
    std::unique_ptr<Platform::Physics::PhysicsWorld> Physics =
        std::make_unique<Platform::Physics::PhysicsWorld>(World);
    Platform::Scene::TemplateLibrary Library{
        World, Registry,
        Platform::Scene::TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/assets/templates")};
    Platform::Scene::Transform* Eye = nullptr;

    TileWorld() {
        Environment::Map::RegisterTileComponents(Registry);
        Platform::Physics::RegisterTemplateTypes(Registry);
        Environment::Weather::RegisterSceneryComponents(Registry, {nullptr, &Random});
        std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
        std::stringstream text;
        text << file.rdbuf();
        Library.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", text.str()));
        GameObject& eye = World.CreateObject("Main Camera");
        eye.SetTag(Platform::Scene::Camera::MainCameraTag);
        eye.AddComponent<Platform::Scene::Camera>();
        eye.transform().SetPosition({0.0f, 12.0f, -18.0f});
        Eye = &eye.transform();
    }
    ~TileWorld() { Physics.reset(); }

    // Every tile of the built area from `tile` ("tiles/grass"), then the frame in which Spawn draws.
    void Build(const std::string& tile) {
        for (int i = 0; i < TilesPerSide * TilesPerSide; ++i) {
            GameObject& made = Library.Instantiate(tile);
            made.transform().SetPosition(
                {(i % TilesPerSide) * TileSize, 0.0f, (i / TilesPerSide) * TileSize});
        }
        World.RunFrame(FrameSeconds);
    }
};

// Making a whole built area of meadow tiles: the candidate grass and flowers, Spawn's draw, and the
// end-of-frame removal of the ones that lost it.
void BuildMeadowArea(benchmark::State& state) {
    for (auto _ : state) {
        TileWorld world;
        world.Build("tiles/flower_meadow");
        benchmark::DoNotOptimize(world.World.ObjectCount());
    }
}

// One frame of a built area of grass (0) or meadow (1) tiles, with the camera turning (1: every kept
// tuft faces it again) or only moving (0).
void GrassFrame(benchmark::State& state) {
    TileWorld world;
    world.Build(state.range(0) == 0 ? "tiles/grass" : "tiles/flower_meadow");
    float heading = 0.0f;
    for (auto _ : state) {
        if (state.range(1) != 0) {
            heading += 0.5f;
            world.Eye->SetEulerAngles({30.0f, heading, 0.0f});
        } else {
            world.Eye->Translate({0.0f, 0.0f, 0.01f});
        }
        world.World.RunFrame(FrameSeconds);
    }
    state.counters["objects"] = static_cast<double>(world.World.ObjectCount());
}

BENCHMARK(BuildMeadowArea)->Unit(benchmark::kMillisecond);
BENCHMARK(GrassFrame)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);

} // namespace
