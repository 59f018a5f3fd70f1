// One frame of the game scene with the 3 x 3 area built around the player and 500 other players
// walking about it with their name labels: each gets a relayed move to a new point every second, so
// a frame of a 30 frames-per-second game delivers about seventeen of them.

#include "BenchWorld.h"
#include "characters/CharacterFactory.h"
#include "characters/NetworkPlayerController.h"
#include "characters/SpawnerSettings.h"
#include "characters/Vector3Extensions.h"
#include "platform/common/Log.h"
#include "platform/json/Record.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <random>
#include <span>

namespace {

using BenchWorld::World;
using Platform::Scene::Vector3;

constexpr int Players = 500;
constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int FramesPerSecond = 30;
// Players walk within this distance of the centre: the built area is 75 units across.
constexpr float Spread = 30.0f;

std::string Number(float value) {
    return TuvraClient::Gameplay::Vector3Extensions::FormatNumber(value);
}

std::string RelayedMove(const std::string& uid, const Vector3& from, const Vector3& to) {
    return R"({"cmd":"msg","fid":")" + uid + R"(","msg":{"act":"upd","coords":[")" + Number(from.x) +
           R"(","0",")" + Number(from.z) + R"("],"target":[")" + Number(to.x) + R"(","0",")" + Number(to.z) +
           R"("],"action":1,"map":0}})";
}

// `eye`: where a camera stands looking at the centre, if there is one; the players it may see are posed.
void RunFrames(benchmark::State& state, const std::optional<Vector3>& eye) {
    Platform::Log::SetConsoleEnabled(false);
    World world;
    if (eye) {
        Platform::Scene::GameObject& camera = world.Scene.CreateObject("Camera");
        camera.SetTag(Platform::Scene::Camera::MainCameraTag);
        camera.AddComponent<Platform::Scene::Camera>();
        camera.transform().SetPosition(*eye);
        camera.transform().LookAt({0.0f, 1.0f, 0.0f});
    }
    TuvraClient::Gameplay::CharacterFactory characters(
        world.Templates.Library(), Platform::Json::FromJson<TuvraClient::Gameplay::SpawnerSettings>(
                                       BenchWorld::PackagedText(world.Resources, "characters")));
    TuvraClient::Gameplay::NetworkPlayerController::Factory players(*world.Session, characters);
    world.Map->RequestMap({0.0f, 0.0f, 0.0f}, 0);
    world.Scene.RunFrame(0.0f);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-Spread, Spread);
    std::vector<std::shared_ptr<TuvraClient::Gameplay::INetworkPlayer>> listed;
    std::vector<Vector3> where;
    for (int i = 0; i < Players; ++i) {
        const std::string uid = std::to_string(1000 + i);
        auto& player = *listed.emplace_back(players.Create(uid, 1 + i % 4, 1 + i % 3, i % 2 == 0));
        const Vector3& at = where.emplace_back(place(random), 0.0f, place(random));
        player.Move(at);
        player.SetData("Игрок " + uid, uid);
        player.SetMoveMode(i % 3 == 0);
        player.SetActive(true);
    }
    // Scrambled once: what matters here is the delivery and the frame, not the scrambling.
    const auto scrambled = [&world](const std::string& text) {
        return world.Session->Xor(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    std::vector<std::vector<std::uint8_t>> moves;
    for (int i = 0; i < Players * 2; ++i) {
        const int player = i % Players;
        const Vector3 to(place(random), 0.0f, place(random));
        moves.push_back(scrambled(RelayedMove(listed[player]->Uid(), where[player], to)));
        where[player] = to;
    }

    std::size_t next = 0;
    int frame = 0;
    for (auto _ : state) {
        // Every player once a second, spread over the second's frames.
        const int due = Players * (frame + 1) / FramesPerSecond - Players * frame / FramesPerSecond;
        for (int i = 0; i < due; ++i) {
            world.Socket->Receive(moves[next]);
            next = (next + 1) % moves.size();
        }
        frame = (frame + 1) % FramesPerSecond;
        world.Session->Tick();
        world.Scene.RunFrame(FrameSeconds);
    }
    state.counters["players"] = Players;
}

void FrameWithRemotePlayersWalking(benchmark::State& state) {
    RunFrames(state, std::nullopt);
}
BENCHMARK(FrameWithRemotePlayersWalking)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same with a camera behind and above the player, as the game's orbit camera stands zoomed out:
// the players in its view are posed every frame.
void FrameWithRemotePlayersWalkingInView(benchmark::State& state) {
    RunFrames(state, Vector3(0.0f, 6.0f, -14.0f));
}
BENCHMARK(FrameWithRemotePlayersWalkingInView)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
