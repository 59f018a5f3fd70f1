// Loading a packaged map from memory, beside a plain copy of the same bytes.

#include "map/data/ChunkTable.h"
#include "map/data/MapFileReader.h"
#include "platform/storage/ResourceLocator.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const std::vector<std::uint8_t>& CentralMap() {
    static const std::vector<std::uint8_t> bytes = [] {
        const auto program = Platform::Storage::ResourceLocator::ProgramFolder();
        Platform::Storage::ResourceLocator resources(
            Platform::Storage::ResourceLocator::FindAssetsFolder(program).value_or(""),
            Platform::Storage::ResourceLocator::FindGeneratedFolder(program).value_or(""));
        auto loaded = resources.LoadBytes("maps/center");
        if (!loaded) {
            throw std::runtime_error("the generated map maps/center is missing: build tuvra_generated_maps");
        }
        return *loaded;
    }();
    return bytes;
}

// The whole map parsed into the chunk table, reused from one load to the next as the provider reuses it.
void LoadMapFromMemory(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = CentralMap();
    Environment::Map::ChunkTable chunks;
    for (auto _ : state) {
        Environment::Map::MapFileReader::Read(bytes, chunks);
        benchmark::DoNotOptimize(chunks.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadMapFromMemory)->Unit(benchmark::kMillisecond);

// The first load into a new table, which also allocates it.
void LoadMapIntoNewTable(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = CentralMap();
    for (auto _ : state) {
        Environment::Map::ChunkTable chunks;
        Environment::Map::MapFileReader::Read(bytes, chunks);
        benchmark::DoNotOptimize(chunks.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadMapIntoNewTable)->Unit(benchmark::kMillisecond);

// The yardstick: copying the same bytes into a buffer kept from one copy to the next.
void CopyMapBytes(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = CentralMap();
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(CopyMapBytes)->Unit(benchmark::kMillisecond);

} // namespace
