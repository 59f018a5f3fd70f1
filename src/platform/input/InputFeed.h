#pragma once

#include "platform/input/InputState.h"

#include <deque>
#include <functional>
#include <vector>

namespace Platform::Scene {
class Scene;
}

namespace Platform::Input {

// Hands input to an InputState frame by frame. Whoever produces input (the window's event pump, the
// headless driver) queues it; at the start of each frame's Input phase the state is cleared and one
// frame's worth is applied, so a press and its release never fall into the same frame and each frame
// sees exactly what a person's hand did in it.
class InputFeed {
public:
    using Event = std::function<void(InputState&)>;

    explicit InputFeed(InputState& state) : _state(state) {}

    // Runs Apply in every frame's Input phase; call before anything else hooks that phase (the UI's event
    // system reads the state after it).
    void AttachTo(Scene::Scene& scene);

    // Input for the next frame that has none yet. Several events in one call share a frame.
    void Queue(std::vector<Event> frameEvents);
    // Input added to the frame that runs next (whatever else it already has), e.g. from a window's
    // event pump.
    void QueueNow(Event event);

    // Clears the state and applies the next frame's input.
    void Apply();
    bool IsIdle() const { return _frames.empty(); }

private:
    InputState& _state;
    std::deque<std::vector<Event>> _frames;
};

} // namespace Platform::Input
