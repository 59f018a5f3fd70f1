// Rebuilding the 3 x 3 chunks around the player (225 tiles with their colliders) and placing about fifty
// objects on them, as a step past the trigger distance does, on the packaged central map and templates.

#include "BenchWorld.h"
#include "platform/common/Log.h"

#include <benchmark/benchmark.h>

namespace {

using BenchWorld::World;
using Platform::Scene::Vector3;

// Each step walks 31 units east or back, so every frame rebuilds the area, asks for its nine chunks and
// places the objects the server would report; the frame then destroys what the rebuild let go.
void RebuildAreaAfterAStep(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    World world;
    world.Map->RequestMap({0.0f, 0.0f, 0.0f}, 0);
    world.Scene.RunFrame(0.0f);
    bool east = false;
    for (auto _ : state) {
        east = !east;
        const Vector3 at(east ? 31.0f : 0.0f, 0.0f, 0.0f);
        world.Player.Move(at);
        world.Map->UpdatePlayer();
        world.SpawnAround(at);
        world.Scene.RunFrame(0.0f);
        world.Socket->Sent.clear();
    }
    const auto summary = world.Map->Describe();
    state.counters["tiles"] = static_cast<double>(summary.Tiles);
    int objects = 0;
    for (const auto& [kind, count] : summary.Objects) {
        objects += count;
    }
    state.counters["objects"] = objects;
    if (summary.Tiles != 225) {
        state.SkipWithError("the area was not built: check the packaged map and templates");
    }
}
BENCHMARK(RebuildAreaAfterAStep)->Unit(benchmark::kMillisecond);

} // namespace
