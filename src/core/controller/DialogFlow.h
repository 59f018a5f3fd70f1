#pragma once

#include <memory>
#include <string>
#include <vector>

namespace TuvraClient::Network {
struct APIResponse;
}
namespace TuvraClient::Services {
class IPopupMessageService;
}
namespace TuvraClient::UI::MessageDialog {
class IMessageDialog;
class IMessageDialogFactory;
struct MessageButtonConfig;
} // namespace TuvraClient::UI::MessageDialog
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

class IApplicationQuit;
class RequestSender;

// What the player is told and asked outside the world: the server's notices in the pop-up strip, the
// dialogs that pause the game (the exit question, a failed login), the connection-lost dialog, quitting.
class DialogFlow {
public:
    using Buttons = std::vector<UI::MessageDialog::MessageButtonConfig>;

    DialogFlow(AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states,
               UI::MessageDialog::IMessageDialogFactory& messageFactory,
               Services::IPopupMessageService& messageService, IApplicationQuit& applicationQuit,
               RequestSender& sender);

    // A failed answer's `err` with its `errors` lines, or a successful answer's `txt`.
    void ShowNotice(const Network::APIResponse& envelope);
    // Shows the dialog and pauses; the dialog closes when the paused state is left, whichever way.
    void ShowPausingDialog(const std::string& text, Buttons buttons);
    // What a dialog's "Close" does: back to the state before the pause.
    void ReturnToPrevState();
    // The connection-error state with a "Quit" dialog; nothing leaves it.
    void ShowConnectionLostMessage(const std::string& message);
    // The exit question.
    void OnEscapePressed();
    // Logs out, then quits.
    void AppQuit();
    void Quit();

private:
    AppFSM::ApplicationFSM& _appFsm;
    AppFSM::AppStates& _states;
    UI::MessageDialog::IMessageDialogFactory& _messageFactory;
    Services::IPopupMessageService& _messageService;
    IApplicationQuit& _applicationQuit;
    RequestSender& _sender;
    // Connection-lost dialogs stay up until the application quits.
    std::vector<std::shared_ptr<UI::MessageDialog::IMessageDialog>> _connectionLostDialogs;
};

} // namespace TuvraClient::Base
