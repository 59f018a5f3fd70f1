#pragma once

#include "panels/dialogs/IMessageDialog.h"
#include "panels/dialogs/MessageButtonConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace TuvraClient::UI::MessageDialog {

// Makes and shows a dialog with a text and its buttons, in the given order.
class IMessageDialogFactory {
public:
    virtual ~IMessageDialogFactory() = default;
    virtual std::shared_ptr<IMessageDialog> Create(const std::string& text,
                                                   std::vector<MessageButtonConfig> buttons) = 0;
};

} // namespace TuvraClient::UI::MessageDialog
