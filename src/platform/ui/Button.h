#pragma once

#include "platform/common/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform::UI {

// A push button: a click raises OnClick.
class Button : public Selectable {
public:
    Event<> OnClick;

    // Acts as a click when the button is interactable (scripts, keyboard activation).
    void Press();

    std::string TypeName() const override { return "Button"; }

protected:
    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace Platform::UI
