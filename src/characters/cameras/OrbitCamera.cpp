/*
 * Keeps a camera at a yaw and pitch around the player and updates it late in the frame. LateUpdate
 * reads the drag, computes the placement, lets the drag change the stored angles and then applies
 * the placement. Place does the placement alone, in whatever application state. Construct has to
 * come first, since it supplies the camera, the player and the input.
 */
#include "characters/cameras/OrbitCamera.h"

#include "characters/ILocalPlayerController.h"
#include "core/fsm/ApplicationFSM.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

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
    // The references are kept as plain pointers, so the player, state machine, state, input and
    // event system must outlive this component's use of them.
    _bound = {&dependencies.Player, &dependencies.ApplicationFsm, &dependencies.GameplayState,
              &dependencies.Input,  dependencies.Events,          std::move(dependencies.ScreenSize)};
    if (dependencies.AvoidWalls) {
        _occlusion.emplace(gameObject().GetScene());
    }
}

void OrbitCamera::SetAngles(float yaw, float pitch) {
    _x = yaw;
    // Only the pitch is limited, using the limits in force at this call; changing them later does
    // not move a stored pitch until it is next set or turned.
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
    // The offset points backwards along the view: with both angles at 0, a distance of 5 and the
    // player at the origin, the camera wants to stand at (0, 1, -5).
    const Vector3 wanted = orientation * Vector3(0.0f, 0.0f, -Distance) + pivot;
    return _occlusion ? _occlusion->Clip(pivot, wanted) : wanted;
}

void OrbitCamera::LateUpdate() {
    if (_bound.ApplicationFsm == nullptr || !_bound.ApplicationFsm->IsCurrent(*_bound.GameplayState)) {
        // Dropping the stored movement keeps it from turning the camera when the gameplay state
        // returns.
        _drag.Forget();
        return;
    }
    _drag.Read(*_bound.Input, _bound.Events);
    // Placed with the angles from before this frame's input, which therefore shows in the next frame.
    const Quaternion orientation = Platform::Scene::Euler(_y, _x, 0.0f);
    const Vector3 position = PositionFor(orientation);
    _drag.Turn(_x, _y, XSpeed, YMinLimit, YMaxLimit);
    transform().SetRotation(orientation);
    transform().SetPosition(position);
}

} // namespace TuvraClient::Gameplay
