/*
 * Fills a dialog button from its config and reads its caption back; without a label the caption is
 * skipped, and without a Button component the action is.
 */
#include "panels/dialogs/MessageDialogButton.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::MessageDialog {

void MessageDialogButton::Init(const MessageButtonConfig& config) {
    if (Label != nullptr) {
        Label->SetText(config.Label);
    }
    gameObject().SetName(config.Label.empty() ? "Button" : config.Label);
    auto* button = gameObject().GetComponent<Platform::UI::Button>();
    if (button == nullptr) {
        Platform::Log::Error("dialog button '" + config.Label + "' has no Button: it can't be pressed");
        return;
    }
    // An empty function is not subscribed, since calling one throws std::bad_function_call; a
    // press then runs no action.
    if (config.OnClick) {
        button->OnClick.Subscribe(config.OnClick);
    }
}

std::string MessageDialogButton::Caption() const {
    return Label != nullptr ? Label->Text() : std::string();
}

} // namespace TuvraClient::UI::MessageDialog
