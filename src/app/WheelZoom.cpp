#include "app/WheelZoom.h"

#include "core/fsm/ApplicationFSM.h"
#include "platform/input/InputState.h"
#include "platform/ui/IEventSystem.h"
#include "platform/ui/Slider.h"

namespace TuvraClient::Base {

WheelZoom::WheelZoom(const Platform::Input::InputState& input, const Platform::UI::IEventSystem* events,
                     const AppFSM::ApplicationFSM& fsm, const AppFSM::IAppState& gameplay,
                     Platform::UI::Slider& zoom)
    : _input(input), _events(events), _fsm(fsm), _gameplay(gameplay), _zoom(zoom) {}

void WheelZoom::Tick() {
    const float notches = _input.WheelDelta();
    if (notches == 0.0f || !_fsm.IsCurrent(_gameplay) || (_events != nullptr && _events->IsPointerOverUI())) {
        return;
    }
    // The slider clamps to its range and tells its listeners, as a drag of its handle would.
    _zoom.SetValue(_zoom.Value() - notches * StepPerNotch);
}

} // namespace TuvraClient::Base
