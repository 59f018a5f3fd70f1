/*
 * Measures whole frames of a populated scene, and physics rays over fields of static colliders.
 * MapFrame combines walking characters, a HUD raycast and physics raycasts through frame hooks, so
 * its time covers the scene, physics and UI working together. The other two benchmarks use
 * StaticField to isolate the ray: one varies the number of colliders, the other how many moved
 * since the last ray. Fixed random seeds make the layouts and rays repeatable, and setup stays
 * outside the timed loops.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Platform::Physics::BoxCollider;
using Platform::Physics::CapsuleCollider;
using Platform::Physics::PhysicsWorld;
using Platform::Physics::SphereCollider;
using Platform::Scene::FramePhase;
using Platform::Scene::GameObject;
using Platform::Scene::Scene;
using Platform::Scene::Transform;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

constexpr float TileSize = 5.0f;
constexpr int ChunkSide = 3;
constexpr int TilesPerChunkSide = 5;
constexpr float MapSize = ChunkSide * TilesPerChunkSide * TileSize;
constexpr int TreesAndStones = 300;
constexpr int Characters = 500;
constexpr int CharacterParts = 4;
constexpr int Panels = 40;
constexpr int WidgetsPerPanel = 30;
constexpr int RaysPerFrame = 20;
constexpr float FrameSeconds = 1.0f / 60.0f;
const Vector3 Down{0.0f, -1.0f, 0.0f};

// Walks in a circle around where it started, as a character driven by its controller would.
class Walker : public Platform::Scene::Component {
public:
    // The phase is an angle in radians. AddCharacters passes the character's index, which spreads
    // the walkers around their circles instead of moving them in step.
    explicit Walker(float phase) : _phase(phase) {}

protected:
    // The centre is wherever the object stands now, so its position has to be set before this
    // component is added.
    void Awake() override { _centre = transform().Position(); }
    void Update() override {
        // Advances by the fixed frame constant, so 60 updates turn one radian and a full circle of
        // radius 1 takes about 377 frames.
        _phase += FrameSeconds;
        transform().SetPosition(_centre + Vector3(std::cos(_phase), 0.0f, std::sin(_phase)));
    }

private:
    Vector3 _centre{0.0f};
    float _phase;
};

void AddTiles(Scene& scene) {
    for (int chunk = 0; chunk < ChunkSide * ChunkSide; ++chunk) {
        GameObject& parent = scene.CreateObject("Chunk" + std::to_string(chunk));
        const float chunkSize = TilesPerChunkSide * TileSize;
        parent.transform().SetPosition(
            {(chunk % ChunkSide) * chunkSize, 0.0f, (chunk / ChunkSide) * chunkSize});
        for (int tile = 0; tile < TilesPerChunkSide * TilesPerChunkSide; ++tile) {
            GameObject& object = scene.CreateObject("Tile", &parent);
            object.SetLayer(Platform::Scene::Layers::MapTiles);
            // Tile origins fall on multiples of 5, without a half-tile offset: tile 7 is at local
            // (10, -0.5, 5). Being 1 unit high, the boxes have their tops at y = 0.
            object.transform().SetLocalPosition(
                {(tile % TilesPerChunkSide) * TileSize, -0.5f, (tile / TilesPerChunkSide) * TileSize});
            object.AddComponent<BoxCollider>().SetSize({TileSize, 1.0f, TileSize});
        }
    }
}

// Trees and stones differ only in name. Each has one sphere collider on the parent and two bare
// children, so 300 of them add 900 objects.
void AddTreesAndStones(Scene& scene, std::mt19937& random) {
    std::uniform_real_distribution<float> across(0.0f, MapSize);
    for (int i = 0; i < TreesAndStones; ++i) {
        GameObject& object = scene.CreateObject(i % 2 == 0 ? "Tree" : "Stone");
        object.transform().SetPosition({across(random), 0.0f, across(random)});
        object.AddComponent<SphereCollider>().SetRadius(0.8f);
        scene.CreateObject("Trunk", &object);
        scene.CreateObject("Crown", &object);
    }
}

// The four parts have no components of their own; they are there as children of a parent that
// moves every frame. With them, 500 characters make 2,500 objects.
void AddCharacters(Scene& scene, std::mt19937& random) {
    std::uniform_real_distribution<float> across(0.0f, MapSize);
    for (int i = 0; i < Characters; ++i) {
        GameObject& object = scene.CreateObject("Character");
        object.transform().SetPosition({across(random), 1.0f, across(random)});
        object.AddComponent<CapsuleCollider>();
        object.AddComponent<Walker>(static_cast<float>(i));
        for (int part = 0; part < CharacterParts; ++part) {
            scene.CreateObject("Part", &object);
        }
    }
}

void AddWidgets(Scene& scene) {
    Platform::UI::Canvas& canvas = Platform::UI::Canvas::Create(scene, "Hud");
    for (int p = 0; p < Panels; ++p) {
        GameObject& panel = Platform::UI::RectTransform::CreateObject(scene, "Panel", &canvas.gameObject());
        auto& panelRect = *Platform::UI::RectTransform::Of(panel);
        // Eight columns and five rows, with gaps of 20 between panels: panel 10 lands at (-360,
        // -250).
        panelRect.SetAnchoredPosition({(p % 8) * 220.0f - 800.0f, (p / 8) * 200.0f - 450.0f});
        panelRect.SetSize({200.0f, 180.0f});
        for (int w = 0; w < WidgetsPerPanel; ++w) {
            GameObject& widget = Platform::UI::RectTransform::CreateObject(scene, "Widget", &panel);
            auto& rect = *Platform::UI::RectTransform::Of(widget);
            // Six columns and five rows centred on the anchored origin: widget 8 lands at (-15,
            // -30). A step of 30 with a size of 28 leaves gaps of 2.
            rect.SetAnchoredPosition({(w % 6) * 30.0f - 75.0f, (w / 6) * 30.0f - 60.0f});
            rect.SetSize({28.0f, 28.0f});
            widget.AddComponent<Platform::UI::Image>();
        }
    }
}

// About 5,000 objects: chunks of tiles, trees and stones, walking characters with parts, and a HUD.
struct MapScene {
    Scene World;
    // Declared after World because it is built from it, and before the constructor body runs, so
    // the physics world already exists when the colliders are added.
    std::unique_ptr<PhysicsWorld> Physics = std::make_unique<PhysicsWorld>(World);
    Platform::UI::Raycaster Hud{World};

    MapScene() {
        std::mt19937 random(5);
        AddTiles(World);
        AddTreesAndStones(World, random);
        AddCharacters(World, random);
        AddWidgets(World);
    }
    // Releases physics ahead of the other members, while World and its colliders are still alive.
    ~MapScene() { Physics.reset(); }
};

void MapFrame(benchmark::State& state) {
    MapScene map;
    std::mt19937 random(9);
    std::uniform_real_distribution<float> across(0.0f, MapSize);
    std::size_t hits = 0;
    // The hooks capture this function's locals by reference, so frames may be run only while those
    // locals exist.
    map.World.AddFrameHook(FramePhase::Input, [&] {
        hits += static_cast<bool>(map.Hud.Raycast({960.0f, 540.0f}));
    });
    map.World.AddFrameHook(FramePhase::Update, [&] {
        for (int ray = 0; ray < RaysPerFrame; ++ray) {
            hits += map.Physics->Raycast({across(random), 50.0f, across(random)}, Down, 100.0f).has_value();
        }
    });
    // One untimed frame takes the work of a first frame out of the measurement, including each
    // walker's jump from its centre onto its circle.
    map.World.RunFrame(FrameSeconds);
    for (auto _ : state) {
        map.World.RunFrame(FrameSeconds);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["objects"] = static_cast<double>(map.World.ObjectCount());
}

// A square field of `count` static boxes under one parent.
struct StaticField {
    Scene World;
    std::unique_ptr<PhysicsWorld> Physics = std::make_unique<PhysicsWorld>(World);
    // Non-owning pointers to transforms held by World, kept so that RayAfterMoves can reach a tile
    // by index.
    std::vector<Transform*> Tiles;
    float Size = 0.0f;

    explicit StaticField(int count) {
        // Rounded up so that every tile fits: 10,000 gives a side of 100 and a Size of 500, while
        // 10 would give a side of 4 with the last row partly filled.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        Size = side * TileSize;
        GameObject& parent = World.CreateObject("Field");
        for (int i = 0; i < count; ++i) {
            GameObject& tile = World.CreateObject("Tile", &parent);
            tile.transform().SetLocalPosition({(i % side) * TileSize, -0.5f, (i / side) * TileSize});
            tile.AddComponent<BoxCollider>().SetSize({TileSize, 1.0f, TileSize});
            Tiles.push_back(&tile.transform());
        }
        // Brings physics up to date with the new colliders here, so that the first timed ray does
        // not pay for it.
        Physics->Sync();
    }
    ~StaticField() { Physics.reset(); }
};

void RayOverStaticColliders(benchmark::State& state) {
    StaticField field(static_cast<int>(state.range(0)));
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0.0f, field.Size);
    std::size_t hits = 0;
    for (auto _ : state) {
        hits += field.Physics->Raycast({across(random), 50.0f, across(random)}, Down, 100.0f).has_value();
    }
    benchmark::DoNotOptimize(hits);
}

// One ray after `moved` of 10,000 colliders moved: what the ray pays is the catching up.
void RayAfterMoves(benchmark::State& state) {
    StaticField field(10000);
    const auto moved = static_cast<std::size_t>(state.range(0));
    float lift = 0.0f;
    std::size_t hits = 0;
    for (auto _ : state) {
        // Climbs in steps of 0.01 until it passes 0.5, then returns to 0. Consecutive iterations
        // therefore always write a different height, and each write is a real move.
        lift = lift > 0.5f ? 0.0f : lift + 0.01f;
        for (std::size_t i = 0; i < moved; ++i) {
            // 7919 shares no factor with 10,000, so the indices 0, 7919, 5838, 3757 and so on are
            // scattered over the field and do not repeat within a pass, even when all the tiles
            // move.
            Transform& tile = *field.Tiles[i * 7919 % field.Tiles.size()];
            Vector3 position = tile.LocalPosition();
            position.y = -0.5f + lift;
            tile.SetLocalPosition(position);
        }
        hits += field.Physics->Raycast({field.Size / 2, 50.0f, field.Size / 2}, Down, 100.0f).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["moved"] = static_cast<double>(moved);
}

BENCHMARK(MapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(RayOverStaticColliders)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The zero case times the ray with nothing to catch up on, a baseline for the rest. Above 10,000,
// the field's tile count, the same tiles would be moved twice in a pass.
BENCHMARK(RayAfterMoves)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
