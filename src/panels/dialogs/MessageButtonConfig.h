#pragma once

#include <functional>
#include <string>

namespace TuvraClient::UI::MessageDialog {

// One button of a dialog: its caption and what a press does.
struct MessageButtonConfig {
    std::string Label;
    std::function<void()> OnClick;
};

} // namespace TuvraClient::UI::MessageDialog
