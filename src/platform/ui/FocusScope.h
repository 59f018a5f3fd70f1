#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WeakRef.h"

#include <string>

namespace Platform::UI {

class Button;

// Marks the root of a panel or dialog for the keyboard: Tab moves the focus among the controls under
// the front-most active scope only, Enter in one of its input fields presses its default button, and
// Escape presses its cancel button (the panel's close or back button), or that of the nearest scope
// around it that has one.
class FocusScope : public Scene::Component {
public:
    // The scope already on `object`, or a new one.
    static FocusScope& Of(Scene::GameObject& object);

    // The button Enter in a field of this scope presses (null: none).
    Button* DefaultButton() const;
    void SetDefaultButton(Button* button);
    Button* CancelButton() const;
    void SetCancelButton(Button* button);

    std::string TypeName() const override { return "FocusScope"; }

private:
    Scene::WeakRef<Scene::Component> _defaultButton;
    Scene::WeakRef<Scene::Component> _cancelButton;
};

} // namespace Platform::UI
