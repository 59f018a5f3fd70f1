#pragma once

#include <optional>

namespace TuvraClient::UI {

// Frames per second averaged over half-second windows, so the corner counter reads steadily.
class FrameRateCounter {
public:
    static constexpr float Window = 0.5f;

    // Counts one frame of `deltaSeconds`; a new reading when a window has filled.
    std::optional<int> Tick(float deltaSeconds);

private:
    float _elapsed = 0.0f;
    int _frames = 0;
};

} // namespace TuvraClient::UI
