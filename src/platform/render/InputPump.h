#pragma once

#include "platform/render/WindowShortcuts.h"
#include "platform/scene/Math.h"

#include <vector>

union SDL_Event;

namespace Platform::Input {
class InputFeed;
}

namespace Platform::Render {

// Turns SDL events into InputFeed events for the frame being read: the left mouse button and mouse
// motion are the pointer (window pixels, y down; fitting them to the canvas is the UI's business), the
// wheel scrolls, Escape / Backspace / Enter and typed text are keys. It also remembers a request to quit
// (window close), the window's size after resizes, and the window's own keys (WindowShortcuts), which it
// keeps from the game.
class InputPump {
public:
    explicit InputPump(Scene::Vector2 windowSize) : _windowSize(windowSize) {}

    // Drains SDL's event queue into `feed`; `observer` (when given) sees every event first.
    void Pump(Input::InputFeed& feed, void (*observer)(const SDL_Event&) = nullptr);
    // Handles one event.
    void Handle(const SDL_Event& event, Input::InputFeed& feed);

    bool QuitRequested() const { return _quitRequested; }
    Scene::Vector2 WindowSize() const { return _windowSize; }
    // The window keys pressed since the last call, in order.
    std::vector<WindowShortcuts::Action> TakeWindowActions();

private:
    void HandleKey(const SDL_Event& event, Input::InputFeed& feed) const;
    void HandleWindow(const SDL_Event& event);

    Scene::Vector2 _windowSize;
    bool _quitRequested = false;
    std::vector<WindowShortcuts::Action> _windowActions;
};

} // namespace Platform::Render
