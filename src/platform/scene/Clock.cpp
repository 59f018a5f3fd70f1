/*
 * Advances engine time once per frame; a NaN, infinite or negative delta becomes 0, so the frame
 * still counts but time never runs backwards.
 */
#include "platform/scene/Clock.h"

#include "platform/common/Log.h"

#include <cmath>
#include <string>

namespace Platform::Scene {

void Clock::BeginFrame(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) {
        Log::Warning("Clock: frame delta " + std::to_string(deltaSeconds) + " is not a time step; using 0");
        deltaSeconds = 0.0f;
    }
    _deltaTime = deltaSeconds;
    _time += deltaSeconds;
    ++_frameCount;
}

} // namespace Platform::Scene
