#pragma once

#include <cstdint>

namespace Platform::Scene {

// Engine time. It only moves when the scene runs a frame with the delta it is given, so a test drives
// it by hand and a real-time driver passes the measured delta.
class Clock {
public:
    // Seconds of engine time since the start, including the current frame's delta.
    double Time() const { return _time; }
    // The delta of the current (or last) frame.
    float DeltaTime() const { return _deltaTime; }
    // Frames begun so far: 0 before the first frame, 1 during the first.
    std::uint64_t FrameCount() const { return _frameCount; }

    // Begins a frame; Scene::RunFrame calls it. A negative or non-finite delta counts as zero.
    void BeginFrame(float deltaSeconds);

private:
    double _time = 0.0;
    float _deltaTime = 0.0f;
    std::uint64_t _frameCount = 0;
};

} // namespace Platform::Scene
