// Routing one message among many registered routes: finding the matching routes is a lookup by
// selector value, so the cost stays flat as routes for other messages are added.
#include "network/IncomingMessage.h"
#include "network/MessageRouter.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace TuvraClient::Network;

void BM_RouterDeliveryAmongRoutes(benchmark::State& state) {
    MessageRouter router;
    std::vector<MessageRouter::Registration> registrations;
    std::size_t handled = 0;
    const auto count = [&handled](const IncomingMessage&, const APIResponse&) { ++handled; };
    for (int i = 0; i < state.range(0); ++i) {
        registrations.push_back(router.Subscribe(MessageSelector::Answer("a" + std::to_string(i)), count));
        registrations.push_back(
            router.Subscribe(MessageSelector::UserMessage("act" + std::to_string(i)), count));
    }
    registrations.push_back(router.Subscribe(MessageSelector::Every(), count));
    registrations.push_back(router.Subscribe(MessageSelector::Command("msg"), count));
    registrations.push_back(router.Subscribe(MessageSelector::UserMessage("coll"), count));
    // Parsed once before the loop, as the session hands it to the router.
    const IncomingMessage message(R"({"cmd":"msg","fid":"7","msg":{"act":"coll","itemid":3}})");
    message.Envelope();
    for (auto _ : state) {
        router.Deliver(message);
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RouterDeliveryAmongRoutes)->Arg(10)->Arg(1000)->Unit(benchmark::kNanosecond);

} // namespace
