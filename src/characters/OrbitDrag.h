#pragma once

namespace Platform::Input {
class InputState;
}
namespace Platform::UI {
class IEventSystem;
}

namespace TuvraClient::Gameplay {

// Turns pointer drags into the yaw and pitch of a camera that orbits a pivot. A drag that began over
// the UI (a slider, a panel's controls) never turns the camera.
class OrbitDrag {
public:
    // Pixel movement is scaled by this before the speed applies.
    static constexpr float DragScale = 0.1f;
    // The turn per frame is speed x input x this (a fixed step, not the frame time).
    static constexpr float TurnStep = 0.02f;

    // Takes this frame's drag from `input`; `events` may be null (a scene without UI).
    void Read(const Platform::Input::InputState& input, const Platform::UI::IEventSystem* events);
    // Turns the angles (degrees) by the drag read this frame, the pitch kept within its limits, and
    // forgets the drag.
    void Turn(float& yaw, float& pitch, float speed, float minPitch, float maxPitch);
    void Forget() { _pointerX = _pointerY = 0.0f; }

private:
    float _pointerX = 0.0f;
    float _pointerY = 0.0f;
    // Whether the press being held began over the UI.
    bool _pressOverUI = false;
};

} // namespace TuvraClient::Gameplay
