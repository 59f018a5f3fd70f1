/*
 * Shows the controller's dialogs by pairing each with an application state. A pausing dialog lives
 * as long as the paused state: its Close button returns to the previous state, and leaving the
 * paused state disposes it. The connection-lost dialog goes with the connection-error state and
 * offers just Quit.
 */
#include "core/IApplicationQuit.h"
#include "core/controller/AppController.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/log/IAppLogger.h"
#include "network/requests/AccountRequests.h"
#include "panels/dialogs/IMessageDialogFactory.h"

namespace TuvraClient::Base {

// The dialog closes when the paused state is left, whichever way.
void AppController::ShowPausingDialog(const std::string& text, Buttons buttons) {
    const auto& parts = Parts();
    std::shared_ptr<UI::MessageDialog::IMessageDialog> dialog =
        parts.MessageFactory.Create(text, std::move(buttons));
    // Set before the state changes, so the paused state has its clean-up from the start. The
    // captured shared pointer keeps the dialog alive until then, and the check covers a factory
    // that returned null.
    parts.States.Paused.OnResume = [dialog] {
        if (dialog) {
            dialog->Dispose();
        }
    };
    parts.AppFsm.ChangeState(parts.States.Paused);
}

void AppController::ReturnToPrevState() {
    auto& fsm = Parts().AppFsm;
    fsm.ChangeState(fsm.PrevState());
}

// Nothing leaves the connection-error state: the player can only quit.
void AppController::ShowConnectionLostMessage(const std::string& message) {
    const auto& parts = Parts();
    parts.AppFsm.ChangeState(parts.States.ConnectionError);
    _connectionLostDialogs.push_back(
        parts.MessageFactory.Create(message, {{"Quit", [this] { Parts().ApplicationQuit.Quit(); }}}));
}

void AppController::OnEscapePressed() {
    ShowPausingDialog("Exit?", {{"Yes", [this] { AppQuit(); }}, {"Close", [this] { ReturnToPrevState(); }}});
}

void AppController::AppQuit() {
    // The logout goes out first, as quitting may end the connection.
    Send(Network::Requests::LogoutRequest{});
    Parts().ApplicationQuit.Quit();
}

} // namespace TuvraClient::Base
