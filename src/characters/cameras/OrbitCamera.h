#pragma once

#include "characters/OrbitDrag.h"
#include "characters/cameras/CameraOcclusion.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::UI {
class IEventSystem;
}
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Gameplay {

class ILocalPlayerController;

// The main camera: it orbits a pivot one unit above the player's character, turned by dragging the
// pointer, comes forward when a wall or the ground stands behind the player, and turns screen taps into
// rays. It moves only in the gameplay state; elsewhere it stays
// where it was and drags are ignored. A drag shows one frame late: each frame places the camera with
// the angles from before that frame's input.
class OrbitCamera : public Platform::Scene::Component {
public:
    // Distance from the pivot; the overlay's zoom slider sets it.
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
    // The pivot is this far above the character's position.
    static constexpr float PivotHeight = 1.0f;

    struct Dependencies {
        const ILocalPlayerController& Player;
        const Base::AppFSM::ApplicationFSM& ApplicationFsm;
        const Base::AppFSM::IAppState& GameplayState;
        const Platform::Input::InputState& Input;
        // May be null (a scene without UI); a drag that begins over the UI never turns the camera.
        const Platform::UI::IEventSystem* Events = nullptr;
        // The screen the pointer positions are given on, in pixels.
        std::function<Platform::Scene::Vector2()> ScreenSize;
        // Whether the camera comes forward when something solid stands between it and the pivot;
        // without it the camera stands at its full distance whatever lies between.
        bool AvoidWalls = false;
    };

    // Needs a Camera on the same object; call once after adding the component.
    void Construct(Dependencies dependencies);

    // Yaw and pitch in degrees.
    float Yaw() const { return _x; }
    float Pitch() const { return _y; }
    void SetAngles(float yaw, float pitch);

    // The ray through the screen point (x, y) in the pointer's pixels, y down from the top.
    Platform::Scene::Ray ScreenPointToRay(const Platform::Scene::Vector3& point) const;

    // Where the camera would stand for the current angles and distance, applied at once.
    void Place();

    std::string TypeName() const override { return "OrbitCamera"; }

protected:
    void LateUpdate() override;

private:
    Platform::Scene::Vector3 PositionFor(const Platform::Scene::Quaternion& orientation) const;

    struct Bound {
        const ILocalPlayerController* Player = nullptr;
        const Base::AppFSM::ApplicationFSM* ApplicationFsm = nullptr;
        const Base::AppFSM::IAppState* GameplayState = nullptr;
        const Platform::Input::InputState* Input = nullptr;
        const Platform::UI::IEventSystem* Events = nullptr;
        std::function<Platform::Scene::Vector2()> ScreenSize;
    } _bound;
    std::optional<CameraOcclusion> _occlusion;
    Platform::Scene::Camera* _camera = nullptr;
    float _x = 0.0f;
    float _y = 0.0f;
    Gameplay::OrbitDrag _drag;
};

} // namespace TuvraClient::Gameplay
