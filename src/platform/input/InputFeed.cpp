/*
 * Keeps queued input as a line of frames: Queue adds one at the back, and Apply takes the front
 * one, if there is one, and runs it on the state.
 */
#include "platform/input/InputFeed.h"

#include "platform/scene/Scene.h"

namespace Platform::Input {

void InputFeed::AttachTo(Scene::Scene& scene) {
    scene.AddFrameHook(Scene::FramePhase::Input, [this] { Apply(); });
}

void InputFeed::Queue(std::vector<Event> frameEvents) {
    _frames.push_back(std::move(frameEvents));
}

void InputFeed::QueueNow(Event event) {
    if (_frames.empty()) {
        _frames.emplace_back();
    }
    _frames.front().push_back(std::move(event));
}

void InputFeed::Apply() {
    _state.BeginFrame();
    if (_frames.empty()) {
        return;
    }
    // Taken out before it runs, so an event that calls QueueNow adds to a later frame.
    const std::vector<Event> events = std::move(_frames.front());
    _frames.pop_front();
    for (const Event& event : events) {
        event(_state);
    }
}

} // namespace Platform::Input
