#pragma once

#include <chrono>

namespace TuvraClient::Launcher {

// Gives the delta time of each frame of a headless run: fixed steps without sleeping when `fast`,
// otherwise real time, sleeping so that frames run at most `framesPerSecond` a second.
class FramePacer {
public:
    FramePacer(bool fast, int framesPerSecond = 60);

    // Waits (unless fast) until the next frame is due and returns its delta in seconds.
    float NextFrame();
    float FixedStep() const { return _step; }

private:
    using Clock = std::chrono::steady_clock;

    bool _fast;
    float _step;
    Clock::time_point _last;
};

} // namespace TuvraClient::Launcher
