#pragma once

union SDL_Event;

namespace Platform::Render {

// The keys the window itself answers, whatever scene is shown: F11 switches fullscreen, F12 takes a
// screenshot. They act once per press (a held key's repeats are ignored) and never reach the game.
class WindowShortcuts {
public:
    enum class Action { None, ToggleFullscreen, Screenshot };

    static Action Classify(const SDL_Event& event);
};

} // namespace Platform::Render
