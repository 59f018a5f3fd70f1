#include "platform/input/InputState.h"

namespace Platform::Input {

void InputState::BeginFrame() {
    _pointerWentDown = false;
    _pointerWentUp = false;
    _escapeWentDown = false;
    _pointerDelta = Scene::Vector2(0.0f);
}

void InputState::PointerDown(Scene::Vector2 position) {
    _pointerPosition = position;
    _pointerHeld = true;
    _pointerWentDown = true;
}

void InputState::PointerMove(Scene::Vector2 position) {
    if (_pointerHeld) {
        _pointerDelta += position - _pointerPosition;
    }
    _pointerPosition = position;
}

void InputState::PointerUp(Scene::Vector2 position) {
    PointerMove(position);
    _pointerHeld = false;
    _pointerWentUp = true;
}

void InputState::KeyDown(Key key) {
    if (key == Key::Escape) {
        _escapeWentDown = true;
    }
}

bool InputState::KeyWentDown(Key key) const { return key == Key::Escape && _escapeWentDown; }

} // namespace Platform::Input
