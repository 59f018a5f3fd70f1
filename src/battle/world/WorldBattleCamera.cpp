/*
 * Keeps a camera circling a target object. Awake finds the Camera, Construct checks it and stores
 * the input, and from then on LateUpdate reads the drag, places the camera from yaw and pitch, and
 * lets the drag change both angles for the next frame. Without a living target the camera and its
 * angles stay as they are.
 */
#include "battle/world/WorldBattleCamera.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/Transform.h"

#include <stdexcept>

namespace TuvraClient::WorldSpaceBattle {

using Platform::Scene::Quaternion;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

void WorldBattleCamera::Awake() {
    _camera = gameObject().GetComponent<Platform::Scene::Camera>();
}

void WorldBattleCamera::Construct(Dependencies dependencies) {
    if (_camera == nullptr) {
        throw std::logic_error("WorldBattleCamera needs a Camera on its object");
    }
    // Only the address is kept, so the input state must outlive this camera.
    _input = &dependencies.Input;
    _events = dependencies.Events;
    _screenSize = std::move(dependencies.ScreenSize);
}

void WorldBattleCamera::SetTarget(Platform::Scene::GameObject* target) {
    // Held as a handle because the visualizer destroys and remakes the fighters with every battle
    // state; LateUpdate asks it again each frame.
    _target = target == nullptr ? Platform::Scene::ObjectHandle() : target->Handle();
}

void WorldBattleCamera::SetAngles(float yaw, float pitch) {
    _x = yaw;
    _y = Platform::Scene::ClampAngle(pitch, YMinLimit, YMaxLimit);
}

Platform::Scene::Ray WorldBattleCamera::ScreenPointToRay(const Vector3& point) const {
    const Vector2 screen = _screenSize ? _screenSize() : Vector2(0.0f);
    return _camera->ScreenPointToRay({point.x, point.y}, screen);
}

void WorldBattleCamera::LateUpdate() {
    if (_input != nullptr) {
        _drag.Read(*_input, _events);
    }
    if (const Platform::Scene::GameObject* target = _target.Get()) {
        // Placed with the angles from before this frame's input, which therefore shows in the next frame.
        const Quaternion orientation = Platform::Scene::Euler(_y, _x, 0.0f);
        // With both angles at zero and a Distance of 5, the camera stands 5 units behind the
        // target along negative z.
        const Vector3 position =
            orientation * Vector3(0.0f, 0.0f, -Distance) + target->transform().LocalPosition();
        _drag.Turn(_x, _y, XSpeed, YMinLimit, YMaxLimit);
        transform().SetLocalRotation(orientation);
        transform().SetLocalPosition(position);
    }
    _drag.Forget();
}

void WorldBattleCamera::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("WorldBattleCamera",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          auto& camera = object.AddComponent<WorldBattleCamera>();
                          camera.Distance = fields.Float("distance", camera.Distance);
                          camera.XSpeed = fields.Float("xSpeed", camera.XSpeed);
                          camera.YMinLimit = fields.Float("yMinLimit", camera.YMinLimit);
                          camera.YMaxLimit = fields.Float("yMaxLimit", camera.YMaxLimit);
                          // The limits must be read first, since SetAngles clamps with them: a
                          // pitch of 70 with a yMaxLimit of 60 starts at 60.
                          camera.SetAngles(fields.Float("yaw"), fields.Float("pitch"));
                      });
}

} // namespace TuvraClient::WorldSpaceBattle
