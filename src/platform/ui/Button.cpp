/*
 * Pointer clicks and direct calls share Press, which raises OnClick only while interactable.
 */
#include "platform/ui/Button.h"

namespace Platform::UI {

void Button::Press() {
    if (IsInteractable()) {
        OnClick.Raise();
    }
}

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    Press();
}

} // namespace Platform::UI
