#include "characters/cameras/OrbitCamera.h"

#include "characters/ILocalPlayerController.h"
#include "core/fsm/ApplicationFSM.h"
#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/IEventSystem.h"

#include <stdexcept>

namespace TuvraClient::Gameplay {

using Platform::Scene::Quaternion;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

void OrbitCamera::Construct(Dependencies dependencies) {
    _camera = gameObject().GetComponent<Platform::Scene::Camera>();
    if (_camera == nullptr) {
        throw std::logic_error("OrbitCamera needs a Camera on its object");
    }
    _bound = {&dependencies.Player, &dependencies.ApplicationFsm, &dependencies.GameplayState,
              &dependencies.Input,  dependencies.Events,          std::move(dependencies.ScreenSize)};
    if (dependencies.AvoidWalls) {
        _occlusion.emplace(gameObject().GetScene());
    }
}

void OrbitCamera::SetAngles(float yaw, float pitch) {
    _x = yaw;
    _y = Platform::Scene::ClampAngle(pitch, YMinLimit, YMaxLimit);
}

Platform::Scene::Ray OrbitCamera::ScreenPointToRay(const Vector3& point) const {
    const Vector2 screen = _bound.ScreenSize ? _bound.ScreenSize() : Vector2(0.0f);
    return _camera->ScreenPointToRay({point.x, point.y}, screen);
}

void OrbitCamera::Place() {
    if (_bound.Player == nullptr) {
        return;
    }
    const Quaternion orientation = Platform::Scene::Euler(_y, _x, 0.0f);
    const Vector3 position = PositionFor(orientation);
    transform().SetRotation(orientation);
    transform().SetPosition(position);
}

Vector3 OrbitCamera::PositionFor(const Quaternion& orientation) const {
    const Vector3 pivot = _bound.Player->Position() + Vector3(0.0f, PivotHeight, 0.0f);
    const Vector3 wanted = orientation * Vector3(0.0f, 0.0f, -Distance) + pivot;
    return _occlusion ? _occlusion->Clip(pivot, wanted) : wanted;
}

void OrbitCamera::LateUpdate() {
    if (_bound.ApplicationFsm == nullptr || !_bound.ApplicationFsm->IsCurrent(*_bound.GameplayState)) {
        _pointerX = _pointerY = 0.0f;
        return;
    }
    ReadDrag();
    // Placed with the angles from before this frame's input, which therefore shows in the next frame.
    const Quaternion orientation = Platform::Scene::Euler(_y, _x, 0.0f);
    const Vector3 position = PositionFor(orientation);
    _x += _pointerX * XSpeed * TurnStep;
    _y -= XSpeed * _pointerY * TurnStep;
    _y = Platform::Scene::ClampAngle(_y, YMinLimit, YMaxLimit);
    transform().SetRotation(orientation);
    transform().SetPosition(position);
    _pointerX = _pointerY = 0.0f;
}

void OrbitCamera::ReadDrag() {
    const Platform::Input::InputState& input = *_bound.Input;
    if (input.PointerWentDown()) {
        _pressOverUI = _bound.Events != nullptr && _bound.Events->IsPointerOverUI();
    }
    const Vector2 delta = input.PointerDelta();
    if (!input.PointerHeld() || _pressOverUI || (delta.x == 0.0f && delta.y == 0.0f)) {
        return;
    }
    // Pointer pixels grow downwards; the pitch input grows upwards, so dragging down raises the camera.
    _pointerX = delta.x * DragScale;
    _pointerY = -delta.y * DragScale;
}

} // namespace TuvraClient::Gameplay
