// What a "map" or "scan" request costs the server's state thread: from the request text to the answer
// handed to the link, on a map of the generated size whose every chunk is forest floor, the densest ground.
#include "map/data/ChunkTable.h"
#include "platform/common/Log.h"
#include "server/accounts/PasswordHasher.h"
#include "server/game/GameServer.h"
#include "server/world/ItemPlacer.h"
#include "server/world/World.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace TuvraServer;

constexpr int GridChunks = 201;
constexpr std::uint8_t ForestFloor = 2;

Environment::Map::ChunkTable ForestMap() {
    Environment::Map::ChunkTable table;
    table.Reset(GridChunks, GridChunks);
    for (int cx = 0; cx < GridChunks; ++cx) {
        for (int cz = 0; cz < GridChunks; ++cz) {
            Environment::Map::Chunk* chunk = table.TryAdd(cx, cz);
            for (int i = 0; i < 25; ++i) {
                chunk->EmplaceTile(ForestFloor, {5 * cx - 503 + i / 5, 5 * cz - 503 + i % 5}, 0);
            }
        }
    }
    return table;
}

class CountingLink final : public IClientLink {
public:
    void Send(ConnectionId, std::string_view json) override { Bytes += json.size(); }
    void Close(ConnectionId) override {}
    std::size_t Bytes = 0;
};

struct Server {
    Server() {
        std::string pattern = "/tmp/tuvra-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        Folder = pattern;
        Accounts = std::make_unique<AccountStore>(Folder / AccountStore::FileName);
        Chat = std::make_unique<ChatHistory>(Folder / ChatHistory::FileName);
        Account player;
        player.Login = "p";
        player.PasswordHash = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("secret");
        Accounts->Put(player);
        std::vector<MapItems> maps;
        maps.emplace_back(ForestMap(), ItemPlacer(20261223, 0));
        ServerSettings settings;
        settings.Items = std::make_shared<World>(std::move(maps), std::chrono::seconds(300));
        Game = std::make_unique<GameServer>(*Accounts, *Chat, Link, Clock, settings);
        Game->OnConnect(1);
        Game->OnMessage(1, R"({"cmd":"auth","login":"p","pwd":"secret","digpwd":"","version":"0.1057"})");
    }
    ~Server() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::unique_ptr<AccountStore> Accounts;
    std::unique_ptr<ChatHistory> Chat;
    CountingLink Link;
    SystemServerClock Clock;
    std::unique_ptr<GameServer> Game;
};

// One "map" request for the chunk at the origin of the map, answered with its items.
void BM_MapRequest(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Server server;
    const std::string request = R"({"cmd":"map","ch":"1","id":0,"pos":[-2,0,-2]})";
    const std::size_t before = server.Link.Bytes;
    for (auto _ : state) {
        server.Game->OnMessage(1, request);
    }
    state.counters["answer_bytes"] =
        static_cast<double>(server.Link.Bytes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapRequest)->Unit(benchmark::kMicrosecond);

// The nine requests a client sends after each step, for the 3 x 3 chunks around it.
void BM_MapRequestArea(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Server server;
    std::vector<std::string> requests;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            requests.push_back(R"({"cmd":"map","ch":"1","id":0,"pos":[)" + std::to_string(-2 + 25 * dx) +
                               ",0," + std::to_string(-2 + 25 * dz) + "]}");
        }
    }
    for (auto _ : state) {
        for (const std::string& request : requests) {
            server.Game->OnMessage(1, request);
        }
    }
}
BENCHMARK(BM_MapRequestArea)->Unit(benchmark::kMicrosecond);

// One "scan" in the forest: the trees in the cone in front of the player, under the default rules.
void BM_ScanRequest(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Server server;
    const std::string request = R"({"cmd":"scan","pos":[-2,0,-2],"dir":45,"ch":"1","id":0})";
    const std::size_t before = server.Link.Bytes;
    for (auto _ : state) {
        server.Game->OnMessage(1, request);
    }
    state.counters["answer_bytes"] =
        static_cast<double>(server.Link.Bytes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScanRequest)->Unit(benchmark::kMicrosecond);

} // namespace
