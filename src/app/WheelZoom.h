#pragma once

namespace Platform::Input {
class InputState;
}
namespace Platform::UI {
class IEventSystem;
class Slider;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

// The desktop's mouse wheel over the world zooms as the overlay's zoom slider does: it moves that
// slider, whose change sets the camera distance, so both ways of zooming stay one setting. Only in the
// gameplay state and only when the pointer is not over the UI (over a list the wheel scrolls it).
class WheelZoom {
public:
    // World units of camera distance per wheel notch; rolling away from the player zooms in.
    static constexpr float StepPerNotch = 1.0f;

    WheelZoom(const Platform::Input::InputState& input, const Platform::UI::IEventSystem* events,
              const AppFSM::ApplicationFSM& fsm, const AppFSM::IAppState& gameplay,
              Platform::UI::Slider& zoom);

    // Once per frame, after the input of the frame is in.
    void Tick();

private:
    const Platform::Input::InputState& _input;
    const Platform::UI::IEventSystem* _events;
    const AppFSM::ApplicationFSM& _fsm;
    const AppFSM::IAppState& _gameplay;
    Platform::UI::Slider& _zoom;
};

} // namespace TuvraClient::Base
