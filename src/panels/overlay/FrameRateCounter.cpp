/*
 * Adds up frames and their time until a window fills, then returns the rounded average and starts
 * over.
 */
#include "panels/overlay/FrameRateCounter.h"

#include <cmath>

namespace TuvraClient::UI {

std::optional<int> FrameRateCounter::Tick(float deltaSeconds) {
    // Written as a negated comparison so that NaN is skipped too.
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        return std::nullopt;
    }
    _elapsed += deltaSeconds;
    ++_frames;
    if (_elapsed < Window) {
        return std::nullopt;
    }
    const int reading = static_cast<int>(std::lround(static_cast<float>(_frames) / _elapsed));
    _elapsed = 0.0f;
    _frames = 0;
    return reading;
}

} // namespace TuvraClient::UI
