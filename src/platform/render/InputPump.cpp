/*
 * Drains SDL's queue and turns input events into closures queued on the InputFeed, each of which
 * later acts on an InputState. Window shortcuts are picked out first and kept until
 * TakeWindowActions collects them. Quit requests and window sizes stay in the pump as plain state
 * for the caller to read.
 */
#include "platform/render/InputPump.h"

#include "platform/input/InputFeed.h"

#include <SDL.h>
#include <optional>
#include <string>
#include <utility>

namespace Platform::Render {
namespace {

using Input::InputState;

Scene::Vector2 Pixels(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

void QueueButton(const SDL_MouseButtonEvent& button, Input::InputFeed& feed) {
    if (button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // The closures capture the position by value, because the SDL event is overwritten by the next
    // poll before they need to have run.
    const Scene::Vector2 position = Pixels(button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        feed.QueueNow([position](InputState& state) { state.PointerDown(position); });
    } else {
        feed.QueueNow([position](InputState& state) { state.PointerUp(position); });
    }
}

void QueueWheel(const SDL_MouseWheelEvent& wheel, Input::InputFeed& feed) {
    float notches = wheel.preciseY;
    // SDL marks the direction as flipped when the system reverses scrolling, and negating undoes
    // that: a flipped -1.5 is queued as 1.5.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    // A purely sideways scroll has no vertical part and queues nothing.
    if (notches != 0.0f) {
        feed.QueueNow([notches](InputState& state) { state.ScrollWheel(notches); });
    }
}

// The shortcut keys by their place on the keyboard, so they work whatever layout types (a Russian
// layout's С is the C key).
std::optional<Input::Key> ShortcutKey(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_SPACE:
        return Input::Key::Space;
    case SDL_SCANCODE_B:
        return Input::Key::B;
    case SDL_SCANCODE_C:
        return Input::Key::C;
    case SDL_SCANCODE_F:
        return Input::Key::F;
    case SDL_SCANCODE_H:
        return Input::Key::H;
    case SDL_SCANCODE_K:
        return Input::Key::K;
    case SDL_SCANCODE_L:
        return Input::Key::L;
    case SDL_SCANCODE_M:
        return Input::Key::M;
    case SDL_SCANCODE_O:
        return Input::Key::O;
    case SDL_SCANCODE_R:
        return Input::Key::R;
    default:
        return std::nullopt;
    }
}

} // namespace

void InputPump::Pump(Input::InputFeed& feed, void (*observer)(const SDL_Event&)) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (observer != nullptr) {
            observer(event);
        }
        Handle(event, feed);
    }
}

std::vector<WindowShortcuts::Action> InputPump::TakeWindowActions() {
    // The exchange leaves an empty list behind, so each action is handed out once.
    return std::exchange(_windowActions, {});
}

void InputPump::Handle(const SDL_Event& event, Input::InputFeed& feed) {
    if (const auto action = WindowShortcuts::Classify(event); action != WindowShortcuts::Action::None) {
        _windowActions.push_back(action);
        // Returning here keeps the shortcut's key press from also being queued for the game.
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        _quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        QueueButton(event.button, feed);
        break;
    case SDL_MOUSEMOTION: {
        const Scene::Vector2 position = Pixels(event.motion.x, event.motion.y);
        feed.QueueNow([position](InputState& state) { state.PointerMove(position); });
        break;
    }
    case SDL_MOUSEWHEEL:
        QueueWheel(event.wheel, feed);
        break;
    case SDL_KEYDOWN:
        HandleKey(event, feed);
        break;
    case SDL_TEXTINPUT: {
        // The text lies in a buffer inside the event, so it is copied into a string that the
        // closure owns.
        std::string text = event.text.text;
        feed.QueueNow([text = std::move(text)](InputState& state) { state.TypeText(text); });
        break;
    }
    default:
        break;
    }
}

void InputPump::HandleKey(const SDL_Event& event, Input::InputFeed& feed) const {
    // Named keys and digits are matched by what the layout produces; the letter shortcuts and
    // Space are tried afterwards by physical position. A key that matches neither is dropped.
    const SDL_Keycode key = event.key.keysym.sym;
    Input::Key pressed;
    if (key == SDLK_ESCAPE) {
        pressed = Input::Key::Escape;
    } else if (key == SDLK_BACKSPACE) {
        pressed = Input::Key::Backspace;
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        pressed = Input::Key::Enter;
    } else if (key == SDLK_TAB) {
        pressed = Input::Key::Tab;
    } else if (key == SDLK_UP) {
        pressed = Input::Key::Up;
    } else if (key == SDLK_DOWN) {
        pressed = Input::Key::Down;
    } else if (key >= SDLK_1 && key <= SDLK_3) {
        // This relies on Digit1 to Digit3 being consecutive in Input::Key, as SDLK_1 to SDLK_3
        // are: SDLK_3 gives Digit1 + 2.
        pressed = static_cast<Input::Key>(static_cast<int>(Input::Key::Digit1) + (key - SDLK_1));
    } else if (const std::optional<Input::Key> shortcut = ShortcutKey(event.key.keysym.scancode)) {
        pressed = *shortcut;
    } else {
        return;
    }
    // Holding Backspace keeps deleting and a held arrow keeps scrolling; a held Escape or Enter acts once.
    const bool repeats =
        pressed == Input::Key::Backspace || pressed == Input::Key::Up || pressed == Input::Key::Down;
    if (event.key.repeat != 0 && !repeats) {
        return;
    }
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    feed.QueueNow([pressed, shift](InputState& state) {
        // Shift is set ahead of KeyDown in the same closure, so the state already holds the
        // modifier of this very press when the key is handled.
        state.SetShiftHeld(shift);
        state.KeyDown(pressed);
    });
}

void InputPump::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    // SDL sends this event for resizes made by the program as well as by the user, so the stored
    // size follows both.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        _windowSize = Pixels(event.window.data1, event.window.data2);
        break;
    // SDL adds SDL_QUIT by itself only when the last window closes, so closing a window is taken
    // as a quit request here too.
    case SDL_WINDOWEVENT_CLOSE:
        _quitRequested = true;
        break;
    default:
        break;
    }
}

} // namespace Platform::Render
