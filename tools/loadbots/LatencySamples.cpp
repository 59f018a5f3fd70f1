/*
 * Collects durations in arrival order and turns them into a count, median, 99th percentile and
 * maximum on demand. Samples of several bots can be merged first, which gives true percentiles of
 * the whole rather than averages of averages.
 */
#include "tools/loadbots/LatencySamples.h"

#include <algorithm>
#include <cmath>

namespace TuvraClient::Tools {
namespace {

double Millis(std::int32_t micros) {
    return static_cast<double>(micros) / 1000.0;
}

// The smallest sample with at least `fraction` of all samples at or below it.
std::int32_t NearestRank(const std::vector<std::int32_t>& sorted, double fraction) {
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Ranks count from 1. With 10 samples, 0.50 gives rank 5 (index 4) and 0.99 gives 9.9, rounded
    // up to rank 10 (index 9). The vector must not be empty.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

void LatencySamples::Append(const LatencySamples& other) {
    _micros.insert(_micros.end(), other._micros.begin(), other._micros.end());
}

LatencySamples::Summary LatencySamples::Summarise() const {
    if (_micros.empty()) {
        return {};
    }
    // Sorts a copy, so the samples stay in the order they were added.
    std::vector<std::int32_t> sorted = _micros;
    std::sort(sorted.begin(), sorted.end());
    return {sorted.size(), Millis(NearestRank(sorted, 0.50)), Millis(NearestRank(sorted, 0.99)),
            Millis(sorted.back())};
}

} // namespace TuvraClient::Tools
