/*
 * Puts each dialog or pop-up message into one string, writes it to the log and keeps the result
 * for the test. The factory reads a new dialog's button labels through Labels, and a test later
 * answers the dialog with Press, which runs the chosen button's click on the spot.
 */
#include "core/controller/standins/StandInDialogs.h"

#include "platform/common/Log.h"

namespace TuvraClient::Base::StandIns {

std::vector<std::string> StandInMessageDialog::Labels() const {
    std::vector<std::string> labels;
    for (const auto& button : Buttons) {
        labels.push_back(button.Label);
    }
    return labels;
}

bool StandInMessageDialog::Press(const std::string& label) {
    // The first button with a matching label wins, and a button without a click still counts as
    // pressed.
    for (const auto& button : Buttons) {
        if (button.Label == label) {
            // A copy: the click may dispose of this dialog.
            auto click = button.OnClick;
            if (click) {
                click();
            }
            return true;
        }
    }
    return false;
}

std::shared_ptr<UI::MessageDialog::IMessageDialog>
StandInMessageDialogFactory::Create(const std::string& text,
                                    std::vector<UI::MessageDialog::MessageButtonConfig> buttons) {
    auto dialog = std::make_shared<StandInMessageDialog>(text, std::move(buttons));
    std::string line = "dialog: " + text + " [";
    for (const auto& label : dialog->Labels()) {
        // A line still ending in the opening bracket has no label yet, so Yes and No give [Yes,
        // No].
        line += (line.back() == '[' ? "" : ", ") + label;
    }
    Platform::Log::Info(line + "]");
    Dialogs.push_back(dialog);
    return dialog;
}

void StandInPopupMessageService::ShowMessage(const std::string& err,
                                             const std::optional<std::vector<std::string>>& errors) {
    std::string text = err;
    // Absent errors count as an empty list and leave err alone; Failed with two errors gives three
    // lines.
    for (const auto& line : errors.value_or(std::vector<std::string>{})) {
        text += "\n" + line;
    }
    Platform::Log::Info("pop-up: " + text);
    Shown.push_back(text);
}

} // namespace TuvraClient::Base::StandIns
