#include "platform/render/WindowShortcuts.h"

#include <SDL.h>

namespace Platform::Render {

WindowShortcuts::Action WindowShortcuts::Classify(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return Action::None;
    }
    // With a modifier held the key belongs to the desktop (e.g. Alt+F11 in a window manager).
    if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_SHIFT)) != 0) {
        return Action::None;
    }
    switch (event.key.keysym.sym) {
    case SDLK_F11:
        return Action::ToggleFullscreen;
    case SDLK_F12:
        return Action::Screenshot;
    default:
        return Action::None;
    }
}

} // namespace Platform::Render
