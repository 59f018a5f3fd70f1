/*
 * Feeds hand-built SDL key events to the classifier and compares the action it picks, with no
 * window or SDL start-up needed. Only the first key-down of a bare F11 or F12 may give an action.
 */
#include "platform/render/WindowShortcuts.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace Platform::Render {
namespace {

using Action = WindowShortcuts::Action;

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST(WindowShortcuts, F11AndF12PressedOnTheirOwnActOncePerPress) {
    struct Case {
        const char* What;
        SDL_Event Event;
        Action Expected;
    };
    // Num Lock is a lock state that may stay on for good, so it must not block the key; Alt, Ctrl
    // and Shift are held on purpose and make it another shortcut. The repeat case keeps a held F11
    // from flipping the window back and forth.
    const std::vector<Case> cases = {
        {"F11", Key(SDL_KEYDOWN, SDLK_F11), Action::ToggleFullscreen},
        {"F12", Key(SDL_KEYDOWN, SDLK_F12), Action::Screenshot},
        {"F12 with Num Lock on", Key(SDL_KEYDOWN, SDLK_F12, KMOD_NUM), Action::Screenshot},
        {"F11 held down", Key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, true), Action::None},
        {"F12 let go", Key(SDL_KEYUP, SDLK_F12), Action::None},
        {"Alt+F11", Key(SDL_KEYDOWN, SDLK_F11, KMOD_LALT), Action::None},
        {"Ctrl+F12", Key(SDL_KEYDOWN, SDLK_F12, KMOD_RCTRL), Action::None},
        {"Shift+F11", Key(SDL_KEYDOWN, SDLK_F11, KMOD_LSHIFT), Action::None},
        {"F10", Key(SDL_KEYDOWN, SDLK_F10), Action::None},
        {"Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), Action::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowShortcuts::Classify(c.Event), c.Expected) << c.What;
    }
}

} // namespace
} // namespace Platform::Render
