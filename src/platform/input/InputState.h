#pragma once

#include "platform/scene/Math.h"

#include <string>
#include <string_view>

namespace Platform::Input {

// Digit1 to Digit3 are the digit keys of the top row (not the keypad's). Tab, Up and Down move the
// keyboard focus and scroll lists; they type nothing. The letters are the overlay's shortcuts, named by
// the key's place on a Latin layout whatever the layout types.
enum class Key {
    Escape,
    Backspace,
    Enter,
    Digit1,
    Digit2,
    Digit3,
    Tab,
    Up,
    Down,
    Space,
    B,
    C,
    F,
    H,
    K,
    L,
    M,
    O,
    R
};

// The pointer and key input of one frame, as the window or the headless driver reported it. The
// reporter calls BeginFrame at the start of each frame's input phase, then the events of that frame;
// everyone else reads. Positions are window pixels (1920 x 1080 until a window says otherwise), y down from
// the top. The pointer is the primary touch: the left mouse button on a desktop.
class InputState {
public:
    // Forgets what went down or up in the previous frame; what is held stays held.
    void BeginFrame();

    void PointerDown(Scene::Vector2 position);
    void PointerMove(Scene::Vector2 position);
    void PointerUp(Scene::Vector2 position);
    // Backspace and Enter also go into the frame's input string (as '\b' and '\n'), in order with
    // the typed text, so an edit of several steps in one frame lands in the right order.
    void KeyDown(Key key);
    // Whether a Shift key is held (Shift+Tab moves the focus backwards). Held state: kept across frames.
    void SetShiftHeld(bool held) { _shiftHeld = held; }
    // Text the keyboard (or a script) typed this frame, UTF-8.
    void TypeText(std::string_view utf8);
    // Mouse-wheel notches: positive turns away from the user (scrolls up).
    void ScrollWheel(float notches);

    bool PointerWentDown() const { return _pointerWentDown; }
    bool PointerWentUp() const { return _pointerWentUp; }
    bool PointerHeld() const { return _pointerHeld; }
    Scene::Vector2 PointerPosition() const { return _pointerPosition; }
    // How far a held pointer moved during this frame.
    Scene::Vector2 PointerDelta() const { return _pointerDelta; }
    bool KeyWentDown(Key key) const;
    bool ShiftHeld() const { return _shiftHeld; }
    // This frame's typed text with '\b' for each Backspace and '\n' for each Enter.
    const std::string& InputString() const { return _inputString; }
    float WheelDelta() const { return _wheelDelta; }

private:
    Scene::Vector2 _pointerPosition{0.0f};
    Scene::Vector2 _pointerDelta{0.0f};
    bool _pointerHeld = false;
    bool _pointerWentDown = false;
    bool _pointerWentUp = false;
    bool _shiftHeld = false;
    unsigned _keysWentDown = 0;
    std::string _inputString;
    float _wheelDelta = 0.0f;
};

} // namespace Platform::Input
