/*
 * Keeps a panel's default and cancel buttons as weak references, so the scope doesn't own them,
 * and casts them back to Button when asked.
 */
#include "platform/ui/FocusScope.h"

#include "platform/ui/Button.h"

namespace Platform::UI {
namespace {

// Resetting first means a null button simply clears the reference.
void Point(Scene::WeakRef<Scene::Component>& ref, Button* button) {
    ref.Reset();
    if (button != nullptr) {
        ref = button->Handle();
    }
}

} // namespace

// Repeated calls on one object return the same scope, so its buttons are kept.
FocusScope& FocusScope::Of(Scene::GameObject& object) {
    if (auto* scope = object.GetComponent<FocusScope>()) {
        return *scope;
    }
    return object.AddComponent<FocusScope>();
}

Button* FocusScope::DefaultButton() const {
    return dynamic_cast<Button*>(_defaultButton.Get());
}

void FocusScope::SetDefaultButton(Button* button) {
    Point(_defaultButton, button);
}

Button* FocusScope::CancelButton() const {
    return dynamic_cast<Button*>(_cancelButton.Get());
}

void FocusScope::SetCancelButton(Button* button) {
    Point(_cancelButton, button);
}

} // namespace Platform::UI
