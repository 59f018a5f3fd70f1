#pragma once

#include "platform/input/InputState.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
}

namespace TuvraClient::UI {

// The overlay's keyboard shortcuts: which key presses which button, and the small plate on each button
// that shows its key. A shortcut is a press: it does nothing while its button is hidden or not
// interactable.
class OverlayShortcuts {
public:
    struct Shortcut {
        Platform::Input::Key Key;
        // The key as the plate and the list show it ("C", "Пробел").
        std::string KeyName;
        // What the control does, for the list ("Чат").
        std::string Action;
        Platform::UI::Button* Button = nullptr;
    };

    // The hint plate's side, in canvas units.
    static constexpr float HintSize = 34.0f;

    // Adds the shortcut and puts its key hint "KeyHint" on the button's top left corner.
    void Add(Shortcut shortcut);
    // Presses the button of every key that went down this frame.
    void Fire(const Platform::Input::InputState& input) const;
    // "key: action" for each shortcut in the order they were added, spaced apart on one line (the
    // settings pop-up wraps it).
    std::string Summary() const;

private:
    static void AddHint(Platform::Scene::GameObject& button, const std::string& keyName);

    std::vector<Shortcut> _shortcuts;
};

} // namespace TuvraClient::UI
