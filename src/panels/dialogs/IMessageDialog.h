#pragma once

namespace TuvraClient::UI::MessageDialog {

// A dialog on the screen. Its owner closes it with Dispose; disposing twice is harmless.
class IMessageDialog {
public:
    virtual ~IMessageDialog() = default;
    virtual void Dispose() = 0;
};

} // namespace TuvraClient::UI::MessageDialog
