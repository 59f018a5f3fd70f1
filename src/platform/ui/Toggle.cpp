/*
 * Turns clicks into state changes and tells listeners only when the state differs.
 */
#include "platform/ui/Toggle.h"

namespace Platform::UI {

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) {
        return;
    }
    _isOn = on;
    OnValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    (void)event;
    SetIsOn(!_isOn);
}

} // namespace Platform::UI
