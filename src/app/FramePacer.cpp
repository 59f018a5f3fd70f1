#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace TuvraClient::Launcher {

FramePacer::FramePacer(bool fast, int framesPerSecond)
    : _fast(fast), _step(1.0f / static_cast<float>(std::max(1, framesPerSecond))), _last(Clock::now()) {}

float FramePacer::NextFrame() {
    if (_fast) {
        return _step;
    }
    auto due = _last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(_step));
    std::this_thread::sleep_until(due);
    auto now = Clock::now();
    float delta = std::chrono::duration<float>(now - _last).count();
    _last = now;
    // A long stall (a debugger, a suspended process) must not turn into one huge step.
    return std::min(delta, 0.25f);
}

} // namespace TuvraClient::Launcher
