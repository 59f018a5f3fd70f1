#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace TuvraClient::Tools {

// Durations measured by the bots, kept whole (in microseconds) so percentiles are exact rather than
// bucketed. A soak of 200 bots for a minute holds a few million of them: tens of megabytes at most.
class LatencySamples {
public:
    struct Summary {
        std::size_t Count = 0;
        double P50Ms = 0.0;
        double P99Ms = 0.0;
        double MaxMs = 0.0;
    };

    void Add(std::chrono::microseconds duration) {
        _micros.push_back(static_cast<std::int32_t>(duration.count()));
    }
    void Append(const LatencySamples& other);
    std::size_t Count() const { return _micros.size(); }
    bool Empty() const { return _micros.empty(); }

    // Nearest-rank percentiles; all zero when there are no samples.
    Summary Summarise() const;

private:
    std::vector<std::int32_t> _micros;
};

} // namespace TuvraClient::Tools
