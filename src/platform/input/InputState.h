#pragma once

#include "platform/scene/Math.h"

namespace Platform::Input {

enum class Key { Escape };

// The pointer and key input of one frame, as the window or the headless driver reported it. The
// reporter calls BeginFrame at the start of each frame's input phase, then the events of that frame;
// everyone else reads. Positions are screen pixels of the 1920 x 1080 canvas, y down from the top.
// The pointer is the primary touch: the left mouse button on a desktop.
class InputState {
public:
    // Forgets what went down or up in the previous frame; what is held stays held.
    void BeginFrame();

    void PointerDown(Scene::Vector2 position);
    void PointerMove(Scene::Vector2 position);
    void PointerUp(Scene::Vector2 position);
    void KeyDown(Key key);

    bool PointerWentDown() const { return _pointerWentDown; }
    bool PointerWentUp() const { return _pointerWentUp; }
    bool PointerHeld() const { return _pointerHeld; }
    Scene::Vector2 PointerPosition() const { return _pointerPosition; }
    // How far a held pointer moved during this frame.
    Scene::Vector2 PointerDelta() const { return _pointerDelta; }
    bool KeyWentDown(Key key) const;

private:
    Scene::Vector2 _pointerPosition{0.0f};
    Scene::Vector2 _pointerDelta{0.0f};
    bool _pointerHeld = false;
    bool _pointerWentDown = false;
    bool _pointerWentUp = false;
    bool _escapeWentDown = false;
};

} // namespace Platform::Input
