#pragma once

#include "characters/OrbitDrag.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

#include <functional>
#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class ComponentRegistry;
}
namespace Platform::UI {
class IEventSystem;
}

namespace TuvraClient::WorldSpaceBattle {

// The camera of the world-space battle field. It orbits the local player's fighter at Distance,
// turned by dragging the pointer, in every application state while the field is shown. It sits in
// the field's grid with the fighters, so the fighter's local position is the pivot. A drag shows one
// frame late: each frame places the camera with the angles from before that frame's input.
class WorldBattleCamera final : public Platform::Scene::Component {
public:
    float Distance = 5.0f;
    // Turning speed for both axes: with 250 a drag of one pixel turns the camera by half a degree.
    float XSpeed = 250.0f;
    // Pitch limits in degrees; the yaw has none and is never wrapped.
    float YMinLimit = -20.0f;
    float YMaxLimit = 80.0f;

    // Pixel movement is scaled by this before the speed applies.
    static constexpr float DragScale = Gameplay::OrbitDrag::DragScale;
    // The turn per frame is speed x input x this (a fixed step, not the frame time).
    static constexpr float TurnStep = Gameplay::OrbitDrag::TurnStep;

    struct Dependencies {
        const Platform::Input::InputState& Input;
        // May be null; a drag that begins over the UI (the battle panel's controls) never turns the camera.
        const Platform::UI::IEventSystem* Events = nullptr;
        // The screen the pointer positions are given on, in pixels.
        std::function<Platform::Scene::Vector2()> ScreenSize;
    };

    // Needs a Camera on the same object; call once after adding the component.
    void Construct(Dependencies dependencies);

    // The fighter to orbit; null stops the camera where it is.
    void SetTarget(Platform::Scene::GameObject* target);
    Platform::Scene::GameObject* Target() const { return _target.Get(); }

    // The ray through the screen point (x, y) in the pointer's pixels, y down from the top.
    Platform::Scene::Ray ScreenPointToRay(const Platform::Scene::Vector3& point) const;

    // Yaw and pitch in degrees.
    float Yaw() const { return _x; }
    float Pitch() const { return _y; }
    void SetAngles(float yaw, float pitch);

    Platform::Scene::Camera& View() const { return *_camera; }

    std::string TypeName() const override { return "WorldBattleCamera"; }
    // Registers "WorldBattleCamera": {"distance": 5, "xSpeed": 250, "yMinLimit": -20, "yMaxLimit": 80,
    // "yaw": 0, "pitch": 0}; the object needs a Camera.
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    const Platform::Input::InputState* _input = nullptr;
    const Platform::UI::IEventSystem* _events = nullptr;
    std::function<Platform::Scene::Vector2()> _screenSize;
    Platform::Scene::Camera* _camera = nullptr;
    Platform::Scene::ObjectHandle _target;
    float _x = 0.0f;
    float _y = 0.0f;
    Gameplay::OrbitDrag _drag;
};

} // namespace TuvraClient::WorldSpaceBattle
