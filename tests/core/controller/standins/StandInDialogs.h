#pragma once

#include "panels/dialogs/IMessageDialogFactory.h"
#include "panels/popup/IPopupMessageService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Base::StandIns {

// A dialog that only remembers what it shows; Press runs a button as a click would.
class StandInMessageDialog final : public UI::MessageDialog::IMessageDialog {
public:
    StandInMessageDialog(std::string text, std::vector<UI::MessageDialog::MessageButtonConfig> buttons)
        : Text(std::move(text)), Buttons(std::move(buttons)) {}

    void Dispose() override { Disposed = true; }
    std::vector<std::string> Labels() const;
    // Runs the button with this label; false when there is none.
    bool Press(const std::string& label);

    std::string Text;
    std::vector<UI::MessageDialog::MessageButtonConfig> Buttons;
    bool Disposed = false;
};

// Makes stand-in dialogs, writes each to the engine log and keeps them all.
class StandInMessageDialogFactory final : public UI::MessageDialog::IMessageDialogFactory {
public:
    std::shared_ptr<UI::MessageDialog::IMessageDialog>
    Create(const std::string& text, std::vector<UI::MessageDialog::MessageButtonConfig> buttons) override;

    // The dialog made last, or null.
    StandInMessageDialog* Last() const { return Dialogs.empty() ? nullptr : Dialogs.back().get(); }

    std::vector<std::shared_ptr<StandInMessageDialog>> Dialogs;
};

// Writes each message to the engine log and keeps it, the extra lines joined by new lines.
class StandInPopupMessageService final : public Services::IPopupMessageService {
public:
    void ShowMessage(const std::string& err, const std::optional<std::vector<std::string>>& errors) override;

    std::vector<std::string> Shown;
};

} // namespace TuvraClient::Base::StandIns
