// The incoming path of one server message: unscramble, decode, parse once and deliver to many
// subscribers, against handing every subscriber the text to parse for itself.
#include "core/log/AppLogger.h"
#include "network/APIResponse.h"
#include "network/IncomingMessage.h"
#include "network/XorScrambler.h"
#include "network/session/SessionController.h"
#include "platform/net/IWebSocket.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TuvraClient;

constexpr int Subscribers = 500;
constexpr std::string_view Key = "kelvo-local-7357";

// Stands for the io thread: Receive reports one message as the transport would.
class BenchSocket final : public Platform::Net::IWebSocket {
public:
    void Connect() override {}
    void Send(std::span<const std::uint8_t>) override {}
    void Close(std::uint16_t, std::string_view) override {}
    Platform::Net::WebSocketState State() const override { return Platform::Net::WebSocketState::Open; }
    void Receive(const std::vector<std::uint8_t>& payload) { OnMessage.Raise(payload); }
};

// A "list" push of a busy map: twenty players online and a page of chat.
std::string ListMessage() {
    std::string text = R"({"cmd":"list","r":"1","ulist":[)";
    for (int i = 0; i < 20; ++i) {
        text += (i ? "," : "") + std::string(R"([")") + std::to_string(1000 + i) +
                R"(","Игрок","1","m","5","0","android"])";
    }
    text += R"(],"mlist":[)";
    for (int i = 0; i < 20; ++i) {
        text += (i ? "," : "") + std::string(R"(["12:00","Игрок","Всем привет, кто идёт в шахту?","0"])");
    }
    return text + "]}";
}

std::vector<std::uint8_t> OnTheWire(const std::string& text) {
    const Network::XorScrambler scrambler(Key);
    return scrambler.Apply(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void BM_PipelineParseOnce(benchmark::State& state) {
    Services::AppLogger logger;
    auto socket = std::make_unique<BenchSocket>();
    BenchSocket& wire = *socket;
    Network::SessionController session(std::move(socket), Key, logger);
    std::size_t lists = 0;
    for (int i = 0; i < Subscribers; ++i) {
        session.MessageReceived.Subscribe(
            [&lists](const Network::IncomingMessage& message) { lists += message.Envelope().cmd == "list"; });
    }
    const auto payload = OnTheWire(ListMessage());
    for (auto _ : state) {
        wire.Receive(payload);
        session.Tick();
    }
    benchmark::DoNotOptimize(lists);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PipelineParseOnce)->Unit(benchmark::kMicrosecond);

// The same path, but every subscriber parses the text it is given.
void BM_PipelineParsePerSubscriber(benchmark::State& state) {
    const Network::XorScrambler scrambler(Key);
    Platform::Event<const std::string&> received;
    std::size_t lists = 0;
    for (int i = 0; i < Subscribers; ++i) {
        received.Subscribe([&lists](const std::string& text) {
            lists += Network::APIResponse::GetResponseObject(text).cmd == "list";
        });
    }
    const auto payload = OnTheWire(ListMessage());
    for (auto _ : state) {
        const auto plain = scrambler.Apply(payload);
        received.Raise(std::string(plain.begin(), plain.end()));
    }
    benchmark::DoNotOptimize(lists);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PipelineParsePerSubscriber)->Unit(benchmark::kMicrosecond);

} // namespace
