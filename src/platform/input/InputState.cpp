/*
 * Gathers one frame's input into flags, sums and a string that BeginFrame resets, while held flags
 * and the pointer position carry over.
 */
#include "platform/input/InputState.h"

namespace Platform::Input {

void InputState::BeginFrame() {
    _pointerWentDown = false;
    _pointerWentUp = false;
    _keysWentDown = 0;
    _inputString.clear();
    _wheelDelta = 0.0f;
    _pointerDelta = Scene::Vector2(0.0f);
}

void InputState::PointerDown(Scene::Vector2 position) {
    _pointerPosition = position;
    _pointerHeld = true;
    _pointerWentDown = true;
}

void InputState::PointerMove(Scene::Vector2 position) {
    if (_pointerHeld) {
        // Measured against the old position, so it must run before that is overwritten; moves from
        // 10 to 14 to 12 sum to 2.
        _pointerDelta += position - _pointerPosition;
    }
    _pointerPosition = position;
}

void InputState::PointerUp(Scene::Vector2 position) {
    // Runs while the pointer still counts as held, so the last stretch before the release is added
    // to the delta.
    PointerMove(position);
    _pointerHeld = false;
    _pointerWentUp = true;
}

namespace {

// R, the last key, takes bit 18; an enumerator past 31 would overflow the shift.
unsigned KeyBit(Key key) {
    return 1u << static_cast<unsigned>(key);
}

} // namespace

void InputState::KeyDown(Key key) {
    _keysWentDown |= KeyBit(key);
    if (key == Key::Backspace) {
        _inputString += '\b';
    } else if (key == Key::Enter) {
        _inputString += '\n';
    }
}

void InputState::TypeText(std::string_view utf8) {
    _inputString += utf8;
}

void InputState::ScrollWheel(float notches) {
    _wheelDelta += notches;
}

bool InputState::KeyWentDown(Key key) const {
    return (_keysWentDown & KeyBit(key)) != 0;
}

} // namespace Platform::Input
