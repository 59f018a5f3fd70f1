// A relayed move reaching 500 remote players: each controller reads every message, but the message is
// parsed once and each tests the sender before reading anything else, against every controller parsing
// the text itself and reading the whole move before it compares the sender.

#include "characters/CharController.h"
#include "characters/NetworkPlayerController.h"
#include "core/log/IAppLogger.h"
#include "network/APIResponse.h"
#include "network/IncomingMessage.h"
#include "network/responses/ClientNotifications.h"
#include "network/session/SessionController.h"
#include "platform/common/Log.h"
#include "platform/net/IWebSocket.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace TuvraClient;

constexpr int Players = 500;
constexpr std::string_view Key = "kelvo-local-7357";

class SilentLogger final : public Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// Stands for the io thread: Receive reports one message as the transport would.
class BenchSocket final : public Platform::Net::IWebSocket {
public:
    void Connect() override {}
    void Send(std::span<const std::uint8_t>) override {}
    void Close(std::uint16_t, std::string_view) override {}
    Platform::Net::WebSocketState State() const override { return Platform::Net::WebSocketState::Open; }
    void Receive(const std::vector<std::uint8_t>& payload) { OnMessage.Raise(payload); }
};

// Characters with nothing but their controller: the pipeline, not the models, is measured.
class BareCharacters final : public Gameplay::CharController::Factory {
public:
    explicit BareCharacters(Platform::Scene::Scene& scene) : _scene(scene) {}
    Gameplay::CharController& Create(int, int, bool) override {
        return _scene.CreateObject("character").AddComponent<Gameplay::CharController>();
    }

private:
    Platform::Scene::Scene& _scene;
};

const std::string Move = R"({"cmd":"msg","fid":"1250","msg":{"act":"upd","coords":["10.5","0","-3.25"],)"
                         R"("target":["14","0","2.75"],"action":1,"map":0}})";

struct Pipeline {
    Pipeline() {
        auto socket = std::make_unique<BenchSocket>();
        Socket = socket.get();
        Session = std::make_unique<Network::SessionController>(std::move(socket), Key, Log);
        Scrambled = Session->Xor(std::span(reinterpret_cast<const std::uint8_t*>(Move.data()), Move.size()));
    }

    void Deliver() {
        Socket->Receive(Scrambled);
        Session->Tick();
    }

    SilentLogger Log;
    BenchSocket* Socket = nullptr;
    std::unique_ptr<Network::SessionController> Session;
    std::vector<std::uint8_t> Scrambled;
};

void RelayedMoveToRemotePlayers(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Platform::Scene::Scene scene;
    BareCharacters characters(scene);
    Pipeline pipeline;
    Gameplay::NetworkPlayerController::Factory factory(*pipeline.Session, characters);
    std::vector<std::shared_ptr<Gameplay::INetworkPlayer>> players;
    for (int i = 0; i < Players; ++i) {
        players.push_back(factory.Create(std::to_string(1000 + i), 1, 1, true));
    }
    for (auto _ : state) {
        pipeline.Deliver();
    }
}
BENCHMARK(RelayedMoveToRemotePlayers)->Unit(benchmark::kMicrosecond);

// Each subscriber takes the text, parses it as the envelope, as a user message and as a move, and only
// then looks at the sender.
void RelayedMoveEachParsingItself(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Pipeline pipeline;
    std::vector<Platform::Event<const Network::IncomingMessage&>::Subscription> subscriptions;
    int replayed = 0;
    for (int i = 0; i < Players; ++i) {
        subscriptions.push_back(pipeline.Session->MessageReceived.SubscribeScoped(
            [uid = std::to_string(1000 + i), &replayed](const Network::IncomingMessage& message) {
                const std::string& text = message.Text();
                const Network::APIResponse envelope = Network::APIResponse::GetResponseObject(text);
                std::optional<std::string> kind;
                if (envelope.cmd != "msg" || !Network::APIResponse::GetMessageResponseType(text, kind) ||
                    kind != "upd") {
                    return;
                }
                const auto move = Network::APIResponse::GetResponseOfType<
                    Network::ClientNotifications::PlayerActionMessage>(text);
                benchmark::DoNotOptimize(move);
                if (envelope.fid == uid) {
                    ++replayed;
                }
            }));
    }
    for (auto _ : state) {
        pipeline.Deliver();
    }
    benchmark::DoNotOptimize(replayed);
}
BENCHMARK(RelayedMoveEachParsingItself)->Unit(benchmark::kMicrosecond);

} // namespace
