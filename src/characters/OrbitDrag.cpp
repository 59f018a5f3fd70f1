/*
 * Turns pointer drags into camera yaw and pitch: Read stores the latest movement, and Turn applies
 * it to the caller's angles.
 */
#include "characters/OrbitDrag.h"

#include "platform/input/InputState.h"
#include "platform/scene/Math.h"
#include "platform/ui/IEventSystem.h"

namespace TuvraClient::Gameplay {

void OrbitDrag::Read(const Platform::Input::InputState& input, const Platform::UI::IEventSystem* events) {
    if (input.PointerWentDown()) {
        // Decided once per press, so a drag begun on the interface stays ignored even after the
        // pointer leaves it. Without an event system no press counts as over it.
        _pressOverUI = events != nullptr && events->IsPointerOverUI();
    }
    const Platform::Scene::Vector2 delta = input.PointerDelta();
    if (!input.PointerHeld() || _pressOverUI || (delta.x == 0.0f && delta.y == 0.0f)) {
        return;
    }
    // Pointer pixels grow downwards; the pitch input grows upwards, so dragging down raises the camera.
    _pointerX = delta.x * DragScale;
    _pointerY = -delta.y * DragScale;
}

void OrbitDrag::Turn(float& yaw, float& pitch, float speed, float minPitch, float maxPitch) {
    yaw += _pointerX * speed * TurnStep;
    pitch -= speed * _pointerY * TurnStep;
    // Only pitch is limited; yaw may keep growing.
    pitch = Platform::Scene::ClampAngle(pitch, minPitch, maxPitch);
    Forget();
}

} // namespace TuvraClient::Gameplay
