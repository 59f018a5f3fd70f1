/*
 * Shows server notices as pop-ups, opens the dialogs that pause the game and carries out quitting.
 * A pausing dialog is tied to the paused state through its OnResume callback, so a button only has
 * to change the state to close it.
 */
#include "core/controller/DialogFlow.h"

#include "core/IApplicationQuit.h"
#include "core/controller/RequestSender.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "network/APIResponse.h"
#include "network/requests/AccountRequests.h"
#include "panels/dialogs/IMessageDialogFactory.h"
#include "panels/popup/IPopupMessageService.h"

namespace TuvraClient::Base {

DialogFlow::DialogFlow(AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states,
                       UI::MessageDialog::IMessageDialogFactory& messageFactory,
                       Services::IPopupMessageService& messageService, IApplicationQuit& applicationQuit,
                       RequestSender& sender)
    : _appFsm(appFsm), _states(states), _messageFactory(messageFactory), _messageService(messageService),
      _applicationQuit(applicationQuit), _sender(sender) {}

void DialogFlow::ShowNotice(const Network::APIResponse& envelope) {
    // A missing text and an empty one are treated alike, so such an answer shows nothing.
    if (!envelope.Success() && !envelope.err.value_or("").empty()) {
        _messageService.ShowMessage(*envelope.err, envelope.errors);
    }
    if (envelope.Success() && !envelope.txt.value_or("").empty()) {
        _messageService.ShowMessage(*envelope.txt, std::nullopt);
    }
}

void DialogFlow::ShowPausingDialog(const std::string& text, Buttons buttons) {
    std::shared_ptr<UI::MessageDialog::IMessageDialog> dialog =
        _messageFactory.Create(text, std::move(buttons));
    // The callback shares ownership of the dialog and is set before the state change, so leaving
    // the paused state finds the dialog to dispose of.
    _states.Paused.OnResume = [dialog] {
        if (dialog) {
            dialog->Dispose();
        }
    };
    _appFsm.ChangeState(_states.Paused);
}

void DialogFlow::ReturnToPrevState() {
    _appFsm.ChangeState(_appFsm.PrevState());
}

void DialogFlow::ShowConnectionLostMessage(const std::string& message) {
    // Entering this state also stops KeepAlive's Tick, which would otherwise report the same
    // timeout again on the next frame.
    _appFsm.ChangeState(_states.ConnectionError);
    _connectionLostDialogs.push_back(_messageFactory.Create(message, {{"Quit", [this] { Quit(); }}}));
}

void DialogFlow::OnEscapePressed() {
    ShowPausingDialog("Exit?", {{"Yes", [this] { AppQuit(); }}, {"Close", [this] { ReturnToPrevState(); }}});
}

void DialogFlow::AppQuit() {
    // The logout goes to the sender before quitting begins.
    _sender.Send(Network::Requests::LogoutRequest{});
    Quit();
}

void DialogFlow::Quit() {
    _applicationQuit.Quit();
}

} // namespace TuvraClient::Base
