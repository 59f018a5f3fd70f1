/*
 * Times straight-down rays against a field of static boxes, once asking for the nearest hit and
 * once for all hits. Both benchmarks build the same field and the same 100,000 origins from fixed
 * seeds before timing starts, so their rates can be compared directly. One iteration casts the
 * whole set of rays, and the hit totals go to DoNotOptimize so that the casts cannot be dropped as
 * unused.
 */
#include "platform/physics/CollisionWorld.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using Platform::Physics::BodyDesc;
using Platform::Physics::BoxShape;
using Platform::Physics::CollisionWorld;
using Platform::Physics::Pose;
using Platform::Physics::Vector3;

constexpr int GridSide = 45;
constexpr float TileSize = 5.0f;
constexpr int RaysPerPass = 100000;
constexpr int MapTileLayer = 8;

// A map-like field: a 45 x 45 grid of 5-unit tiles (2,025 boxes) whose tops vary in height.
std::unique_ptr<CollisionWorld> MakeTileField() {
    auto world = std::make_unique<CollisionWorld>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(0.5f, 3.0f);
    for (int x = 0; x < GridSide; ++x) {
        for (int z = 0; z < GridSide; ++z) {
            float h = height(random);
            // BoxShape takes half sizes, so a centre at h / 2 puts the bottom of the box at y = 0
            // and its top at h. The tile at x = 2 covers 7.5 to 12.5.
            BodyDesc tile{BoxShape{{TileSize / 2, h / 2, TileSize / 2}},
                          Pose{{x * TileSize, h / 2, z * TileSize}}, MapTileLayer};
            world->Add(tile);
        }
    }
    return world;
}

// Ray origins above the field, spread over it (and a little past its edges, where rays miss).
std::vector<Vector3> MakeOrigins() {
    std::mt19937 random(11);
    // The boxes end at -2.5 and 222.5 while origins range from -5 to 225, which is what makes a
    // few rays miss.
    std::uniform_real_distribution<float> across(-5.0f, GridSide * TileSize);
    std::vector<Vector3> origins(RaysPerPass);
    for (Vector3& origin : origins) {
        origin = Vector3(across(random), 100.0f, across(random));
    }
    return origins;
}

const Vector3 Down{0.0f, -1.0f, 0.0f};

void NearestHit(benchmark::State& state) {
    auto world = MakeTileField();
    const std::vector<Vector3> origins = MakeOrigins();
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const Vector3& origin : origins) {
            hits += world->Raycast(origin, Down, 1000.0f).has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
    // Iterations are whole passes, so 20 of them count as 2,000,000 rays before kIsRate divides by
    // the elapsed time.
    state.counters["rays_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * RaysPerPass, benchmark::Counter::kIsRate);
}

void AllHits(benchmark::State& state) {
    auto world = MakeTileField();
    const std::vector<Vector3> origins = MakeOrigins();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Vector3& origin : origins) {
            hits += world->RaycastAll(origin, Down, 1000.0f).size();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * RaysPerPass, benchmark::Counter::kIsRate);
}

BENCHMARK(NearestHit)->Unit(benchmark::kMillisecond);
BENCHMARK(AllHits)->Unit(benchmark::kMillisecond);

} // namespace
