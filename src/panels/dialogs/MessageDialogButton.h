#pragma once

#include "panels/dialogs/MessageButtonConfig.h"
#include "platform/scene/Component.h"

#include <string>

namespace Platform::UI {
class RichText;
}

namespace TuvraClient::UI::MessageDialog {

// One button of a dialog, on an object with a Button: shows its caption and runs its action when
// pressed. A press does not close the dialog; the action decides.
class MessageDialogButton : public Platform::Scene::Component {
public:
    using MessageButtonConfig = MessageDialog::MessageButtonConfig;

    Platform::UI::RichText* Label = nullptr;

    // Sets the caption, names the object after it (so a driver finds "Dialog/OK") and wires the action.
    void Init(const MessageButtonConfig& config);
    std::string Caption() const;

    std::string TypeName() const override { return "MessageDialogButton"; }
};

} // namespace TuvraClient::UI::MessageDialog
