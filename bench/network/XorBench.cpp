// Scrambling against the cost of merely copying the same bytes.
#include "network/XorScrambler.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t MessageBytes = 16 * 1024;

std::vector<std::uint8_t> Message() {
    std::vector<std::uint8_t> bytes(MessageBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131);
    }
    return bytes;
}

void BM_Xor16KiB(benchmark::State& state) {
    const TuvraClient::Network::XorScrambler scrambler("kelvo-local-7357");
    const auto input = Message();
    for (auto _ : state) {
        auto output = scrambler.Apply(input);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MessageBytes));
}
BENCHMARK(BM_Xor16KiB);

// The same allocation and copy the scrambler's output needs, with no XOR: the floor it is measured by.
void BM_Memcpy16KiB(benchmark::State& state) {
    const auto input = Message();
    for (auto _ : state) {
        std::vector<std::uint8_t> output(input.size());
        std::memcpy(output.data(), input.data(), input.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MessageBytes));
}
BENCHMARK(BM_Memcpy16KiB);

// The byte loop with a modulo per byte, kept to show what the expanded key buys.
void BM_XorNaive16KiB(benchmark::State& state) {
    const std::string key = "kelvo-local-7357";
    const auto input = Message();
    for (auto _ : state) {
        std::vector<std::uint8_t> output(input.size());
        for (std::size_t i = 0; i < input.size(); ++i) {
            output[i] = input[i] ^ static_cast<std::uint8_t>(key[i % key.size()]);
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MessageBytes));
}
BENCHMARK(BM_XorNaive16KiB);

} // namespace
