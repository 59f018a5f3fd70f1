#pragma once

#include "platform/common/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform::UI {

// An on/off switch: a click flips it. OnValueChanged is raised with the new state on every change,
// except by SetIsOnWithoutNotify.
class Toggle : public Selectable {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

    std::string TypeName() const override { return "Toggle"; }

protected:
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool _isOn = false;
};

} // namespace Platform::UI
