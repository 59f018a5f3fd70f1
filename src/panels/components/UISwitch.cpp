/*
 * Runs a two-state button: Awake routes the button's clicks to ChangeState, which flips the flag,
 * swaps the picture and then tells the listeners. SetEnabled works on the button and the tint
 * alone and relies on the colour Awake saved.
 */
#include "panels/components/UISwitch.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace TuvraClient::UI::Components {

UISwitch::UISwitch(Platform::UI::Image* targetImage, Platform::UI::Picture trueStateIcon,
                   Platform::UI::Picture falseStateIcon)
    : _targetImage(targetImage), _trueStateIcon(std::move(trueStateIcon)),
      _falseStateIcon(std::move(falseStateIcon)) {}

void UISwitch::Awake() {
    if (_targetImage != nullptr) {
        _normalColor = _targetImage->Color();
    }
    Platform::UI::Button* button = OwnButton();
    if (button == nullptr) {
        Platform::Log::Error("UISwitch '" + gameObject().Name() + "' has no Button: it can't be pressed");
        return;
    }
    // The button lives on the same object, so it never outlives this handler's target.
    button->OnClick.Subscribe([this] { ChangeState(); });
}

// This doesn't look at whether the button is interactable, so a call from code flips the state
// even while presses are off. The flag changes before the event, so a handler reading State() sees
// the value it was passed.
void UISwitch::ChangeState() {
    _state = !_state;
    if (_targetImage != nullptr) {
        _targetImage->SetPicture(_state ? _trueStateIcon : _falseStateIcon);
    }
    StateChanged.Raise(_state);
}

void UISwitch::SetEnabled(bool enabled) {
    if (Platform::UI::Button* button = OwnButton()) {
        button->SetInteractable(enabled);
    }
    if (_targetImage != nullptr) {
        _targetImage->SetColor(enabled ? _normalColor : DisabledTint);
    }
}

Platform::UI::Button* UISwitch::OwnButton() const {
    return gameObject().GetComponent<Platform::UI::Button>();
}

} // namespace TuvraClient::UI::Components
