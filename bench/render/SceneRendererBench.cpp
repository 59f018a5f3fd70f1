/*
 * Measures drawing one frame of a large scene into an offscreen target from three viewpoints.
 * DrawMap first obtains the shared GL context, then builds a fresh scene, places its camera and
 * times frames until the GPU has finished each one. The window, target, texture cache and renderer
 * live in one static object that is reused by the later benchmarks, while the scene belongs to a
 * single run. If no context can be made, the benchmarks are skipped with the reason.
 */
#include "platform/render/FrameTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Window.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

using namespace Platform;
using Scene::PrimitiveType;
using Scene::Vector3;
using Scene::Vector4;

constexpr int ViewWidth = 320;
constexpr int ViewHeight = 180;
constexpr int ChunkSide = 3;
constexpr int TilesPerChunkSide = 5;
constexpr float TileSize = 5.0f;
// 3 chunks of 5 tiles of 5 units give a side of 75.
constexpr float MapSide = ChunkSide * TilesPerChunkSide * TileSize;

// A map-scale scene of 5,000 drawn objects: 225 tiles under 9 chunk parents, 300 trees (trunk and
// crown), 300 stones, 500 characters and 3,375 small props, in a handful of colours.
class MapScene {
public:
    MapScene() {
        GameObject& sun = _scene.CreateObject("Sun");
        sun.transform().SetRotation(Scene::Euler(50.0f, 30.0f, 0.0f));
        sun.AddComponent<Scene::Light>();
        GameObject& eye = _scene.CreateObject("Camera");
        eye.SetTag(Scene::Camera::MainCameraTag);
        _camera = &eye.AddComponent<Scene::Camera>();
        AddTiles();
        Scatter(300, PrimitiveType::Cylinder, {0.4f, 3.0f, 0.4f}, {0.4f, 0.25f, 0.1f, 1.0f});
        Scatter(300, PrimitiveType::Cone, {2.0f, 3.0f, 2.0f}, {0.1f, 0.5f, 0.15f, 1.0f});
        Scatter(300, PrimitiveType::Sphere, {1.0f, 0.7f, 1.2f}, {0.5f, 0.5f, 0.5f, 1.0f});
        Scatter(500, PrimitiveType::Capsule, {0.6f, 1.8f, 0.6f}, {0.8f, 0.6f, 0.4f, 1.0f});
        Scatter(3375, PrimitiveType::Box, {0.3f, 0.3f, 0.3f}, {0.6f, 0.4f, 0.2f, 1.0f});
    }

    Scene::Scene& Get() { return _scene; }

    // Standing at the map's south edge and looking north across it, a little down.
    void LookAcross() { Place({MapSide / 2, 4.0f, -2.0f}, Scene::Euler(10.0f, 0.0f, 0.0f)); }
    // High over the middle, looking straight down at all of it.
    void LookDown() { Place({MapSide / 2, 90.0f, MapSide / 2}, Scene::Euler(90.0f, 0.0f, 0.0f)); }
    // At the south edge looking south, away from everything.
    void LookAway() { Place({MapSide / 2, 4.0f, -2.0f}, Scene::Euler(0.0f, 180.0f, 0.0f)); }

private:
    using GameObject = Scene::GameObject;

    void Place(const Vector3& position, const Scene::Quaternion& rotation) {
        _camera->transform().SetPosition(position);
        _camera->transform().SetRotation(rotation);
    }

    void AddTiles() {
        for (int chunk = 0; chunk < ChunkSide * ChunkSide; ++chunk) {
            GameObject& parent = _scene.CreateObject("Chunk");
            const float chunkSize = TilesPerChunkSide * TileSize;
            // The remainder picks the column and the quotient the row: chunk 4 goes to (25, 0,
            // 25).
            parent.transform().SetPosition(
                {(chunk % ChunkSide) * chunkSize, 0.0f, (chunk / ChunkSide) * chunkSize});
            for (int tile = 0; tile < TilesPerChunkSide * TilesPerChunkSide; ++tile) {
                // The half-tile offset keeps tiles inside their chunk, and y = -0.5 puts the top
                // of a 1-unit box at ground level. Tile 7 of chunk 4 is at local (12.5, -0.5,
                // 7.5), so at (37.5, -0.5, 32.5) in the world.
                const Vector3 local{(tile % TilesPerChunkSide + 0.5f) * TileSize, -0.5f,
                                    (tile / TilesPerChunkSide + 0.5f) * TileSize};
                // Both sides are odd (5 tiles, 3 chunks), so the parity of the plain index already
                // alternates along rows and columns, and adding the chunk number carries the
                // checkerboard across chunk borders.
                const bool dark = (tile + chunk) % 2 == 0;
                Add(PrimitiveType::Box, {TileSize, 1.0f, TileSize}, &parent, local,
                    dark ? Vector4{0.2f, 0.45f, 0.2f, 1.0f} : Vector4{0.3f, 0.55f, 0.25f, 1.0f});
            }
        }
    }

    // Half the height is used as y so that a shape centred on its position stands on the ground: a
    // 3-unit cone is placed at y = 1.5.
    void Scatter(int count, PrimitiveType primitive, const Vector3& size, const Vector4& colour) {
        std::uniform_real_distribution<float> across(0.0f, MapSide);
        for (int i = 0; i < count; ++i) {
            Add(primitive, size, nullptr, {across(_random), size.y / 2, across(_random)}, colour);
        }
    }

    void Add(PrimitiveType primitive, const Vector3& size, GameObject* parent, const Vector3& position,
             const Vector4& colour) {
        GameObject& object = _scene.CreateObject("Drawn", parent);
        object.transform().SetLocalPosition(position);
        object.AddComponent<Scene::MeshFilter>().Mesh = {primitive, size};
        object.AddComponent<Scene::MeshRenderer>().Material.Color = colour;
    }

    Scene::Scene _scene;
    // Points at a component held by an object in _scene, so it is valid only as long as the scene
    // keeps that object. The constructor sets it before a view can be chosen.
    Scene::Camera* _camera = nullptr;
    // All Scatter calls draw from this one sequence. The layout repeats in each run, but changing
    // the count or order of one call moves everything scattered after it.
    std::mt19937 _random{5};
};

// One GL context for the whole run: SDL's offscreen driver allows one window at a time.
struct Gl {
    // The comma expression sets the driver variable and then yields the window title, so SDL sees
    // the variable before the window, the first member, is constructed.
    Gl()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1), "Tuvra render bench"), ViewWidth, ViewHeight),
          textures(std::filesystem::path{}), renderer(textures) {}

    // Declaration order matters: the window is created before the members that work with its
    // context and destroyed after them, and the texture cache must exist before the renderer that
    // is given it.
    Render::Window window;
    Render::FrameTarget target;
    Render::TextureCache textures;
    Render::SceneRenderer renderer;
};

// Creates the context on the first call and returns the same one afterwards. A failure message is
// remembered too, so later benchmarks are skipped without trying again; the caller gets null and
// must return.
Gl* OpenGl(benchmark::State& state) {
    static std::unique_ptr<Gl> gl;
    static std::string failure;
    if (!gl && failure.empty()) {
        try {
            gl = std::make_unique<Gl>();
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    if (!gl) {
        state.SkipWithError(("no OpenGL through SDL's offscreen driver: " + failure).c_str());
    }
    return gl.get();
}

// One frame of the map drawn and finished (glFinish), so the time includes the GPU's share.
void DrawMap(benchmark::State& state, void (MapScene::*view)()) {
    Gl* gl = OpenGl(state);
    if (gl == nullptr) {
        return;
    }
    MapScene map;
    (map.*view)();
    const Scene::Vector2 pixels{ViewWidth, ViewHeight};
    for (auto _ : state) {
        gl->target.Begin(ViewWidth, ViewHeight);
        gl->renderer.Draw(map.Get(), pixels);
        glFinish();
    }
    // These figures describe the last frame drawn, not a sum over iterations. The camera and scene
    // stand still during the loop, so one frame represents the run.
    const Render::SceneDrawStats& stats = gl->renderer.LastFrame();
    state.counters["drawn"] = stats.Drawn;
    state.counters["culled"] = stats.Culled;
    state.counters["draw_calls"] = stats.DrawCalls;
}

void BM_MapLookingAcross(benchmark::State& state) {
    DrawMap(state, &MapScene::LookAcross);
}
void BM_MapLookingDown(benchmark::State& state) {
    DrawMap(state, &MapScene::LookDown);
}
// Nothing in view: what is left is collecting the scene and deciding that.
void BM_MapLookingAway(benchmark::State& state) {
    DrawMap(state, &MapScene::LookAway);
}

BENCHMARK(BM_MapLookingAcross)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLookingDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLookingAway)->Unit(benchmark::kMillisecond);

} // namespace
