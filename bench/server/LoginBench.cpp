// What a login costs the server's state thread, and how long a ping waits while logins are checked.
#include "e2e/support/ScrambledClient.h"
#include "platform/common/Log.h"
#include "server/accounts/PasswordHasher.h"
#include "server/game/GameServer.h"
#include "server/host/ServerHost.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace TuvraServer;

constexpr const char* Key = "bench-key";
constexpr int Players = 10;

std::string AuthText(int player) {
    return R"({"cmd":"auth","login":"p)" + std::to_string(player) +
           R"(","pwd":"secret","digpwd":"","client":"android","version":"0.1057"})";
}

// A data folder with accounts p0..p9 / "secret", hashed with the limits real accounts use.
struct Accounts {
    Accounts() {
        std::string pattern = "/tmp/tuvra-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        Folder = pattern;
        Store = std::make_unique<AccountStore>(Folder / AccountStore::FileName);
        Chat = std::make_unique<ChatHistory>(Folder / ChatHistory::FileName);
        const PasswordHasher hasher;
        for (int player = 0; player < Players; ++player) {
            Account account;
            account.Login = "p" + std::to_string(player);
            account.PasswordHash = *hasher.Hash("secret");
            Store->Put(account);
        }
        Store->Save();
    }
    ~Accounts() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::unique_ptr<AccountStore> Store;
    std::unique_ptr<ChatHistory> Chat;
};

class NullLink final : public IClientLink {
public:
    void Send(ConnectionId, std::string_view) override {}
    void Close(ConnectionId) override {}
};

// Keeps jobs without running them: what is left on the state thread is the login's own share.
class ParkingRunner final : public IWorkRunner {
public:
    void Run(Job job) override { Parked.push_back(std::move(job)); }
    std::vector<Job> Parked;
};

// The state thread's time for one auth: with the check run in place (as it was), and handed off.
void AuthOnStateThread(benchmark::State& state, bool handedOff) {
    Platform::Log::SetConsoleEnabled(false);
    Accounts accounts;
    NullLink link;
    SystemServerClock clock;
    ParkingRunner parking;
    IWorkRunner& runner = handedOff ? static_cast<IWorkRunner&>(parking) : InlineWorkRunner::Shared();
    GameServer server(*accounts.Store, *accounts.Chat, link, clock, {}, runner);
    ConnectionId connection = 0;
    const std::string auth = AuthText(0);
    for (auto _ : state) {
        server.OnConnect(++connection);
        server.OnMessage(connection, auth);
        server.OnDisconnect(connection);
        parking.Parked.clear();
    }
}
BENCHMARK_CAPTURE(AuthOnStateThread, checked_in_place, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AuthOnStateThread, handed_to_workers, true)->Unit(benchmark::kMicrosecond);

// The round trip of one ping sent while ten players log in at once, over loopback.
void PingDuringTenLogins(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Accounts accounts;
    SystemServerClock clock;
    ServerHost::Options options;
    options.Key = Key;
    ServerHost host(*accounts.Store, *accounts.Chat, clock, options);
    host.Start();
    std::thread stateThread([&] { host.Run(); });
    TuvraTests::ScrambledClient pinger(host.Url(), Key);
    pinger.WaitOpen();
    std::vector<std::unique_ptr<TuvraTests::ScrambledClient>> players;
    for (int player = 0; player < Players; ++player) {
        players.push_back(std::make_unique<TuvraTests::ScrambledClient>(host.Url(), Key));
        players.back()->WaitOpen();
    }
    for (auto _ : state) {
        for (int player = 0; player < Players; ++player) {
            players[static_cast<std::size_t>(player)]->Send(AuthText(player));
        }
        const auto start = std::chrono::steady_clock::now();
        pinger.Send(R"({"cmd":"ping"})");
        pinger.AnswerTo("ping");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        for (auto& player : players) {
            player->AnswerTo("auth");
        }
        state.ResumeTiming();
    }
    host.Stop();
    stateThread.join();
}
BENCHMARK(PingDuringTenLogins)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
