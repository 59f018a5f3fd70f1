/*
 * Carries a login from the panel's event to the server and its answer into the player's profile.
 * OnLogin sends at once or keeps the credentials for Tick while the connection is opening.
 * OnAuthAnswer then either shows a dialog or hands the checked answer to ApplyLogin, which fills
 * the profile, requests the room and enters gameplay.
 */
#include "core/controller/LoginFlow.h"

#include "core/controller/DialogFlow.h"
#include "core/controller/LoginAnswer.h"
#include "core/controller/RequestSender.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/BattleRequests.h"
#include "panels/dialogs/MessageButtonConfig.h"
#include "platform/common/Log.h"

#include <exception>

namespace TuvraClient::Base {
namespace {

// Compared with the whole error text; other errors lead to the wrong-login dialog.
constexpr const char* OutdatedClientError = "user not found";

} // namespace

LoginFlow::LoginFlow(LoginAction& loginInit, RequestSender& sender, DialogFlow& dialogs,
                     AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states)
    : _sender(sender), _dialogs(dialogs), _appFsm(appFsm), _states(states),
      _loginSubscription(
          loginInit.SubscribeScoped([this](const std::string& login, const std::string& password,
                                           const std::string& code) { OnLogin(login, password, code); })) {}

// A player who presses again while waiting means the fields as they are now; a login sent at once makes
// the kept one stale.
void LoginFlow::OnLogin(const std::string& login, const std::string& password, const std::string& code) {
    Credentials credentials{login, password, code};
    if (_sender.IsConnecting()) {
        if (!_waitingLogin) {
            Platform::Log::Info(
                "LoginFlow: the connection is still opening; the login goes out once it is open");
        }
        _waitingLogin = std::move(credentials);
        return;
    }
    // Without this, the next Tick would send the older credentials as a second login.
    _waitingLogin.reset();
    SendLogin(credentials);
}

void LoginFlow::Tick() {
    if (_waitingLogin && !_sender.IsConnecting()) {
        // The credentials are moved out and the slot emptied before sending, so a kept login goes
        // out once, whatever the send leads to.
        const Credentials credentials = std::move(*_waitingLogin);
        _waitingLogin.reset();
        SendLogin(credentials);
    }
}

void LoginFlow::SendLogin(const Credentials& credentials) {
    Network::Requests::AuthRequest request;
    request.login = credentials.Login;
    request.pwd = credentials.Password;
    request.digpwd = credentials.Code;
    request.client = ClientName;
    request.version = ClientVersion;
    _sender.Send(request);
}

// A successful answer the client cannot use is treated as a wrong login: logged, and the player stays
// on the login screen.
void LoginFlow::OnAuthAnswer(const Network::IncomingMessage& message, const Network::APIResponse& envelope) {
    // The routing's notice row runs earlier and has already put a non-empty error in the pop-up,
    // so this branch only logs it and picks the dialog.
    if (!envelope.Success()) {
        Platform::Log::Warning("Login failed: " + envelope.err.value_or(""));
        ShowLoginFailed(envelope.err.value_or(""));
        return;
    }
    std::variant<LoginAnswer, std::string> answer;
    try {
        // Reading the message may throw, while LoginAnswer::Read returns its refusal as text. The
        // catch turns the first kind into the second, so one check below handles both.
        answer = LoginAnswer::Read(message.Read<Network::Responses::AuthResponse>());
    } catch (const std::exception& error) {
        answer = std::string(error.what());
    }
    if (const auto* problem = std::get_if<std::string>(&answer)) {
        Platform::Log::Error("Login answer cannot be used: " + *problem);
        ShowLoginFailed("");
        return;
    }
    ApplyLogin(std::get<LoginAnswer>(answer));
}

void LoginFlow::ApplyLogin(const LoginAnswer& answer) {
    // Assigning through the base reference replaces only the LoginAnswer part of the profile and
    // leaves the fields PlayerProfile adds as they were. It comes first so that whatever the room
    // request and the state change set off finds the new values.
    static_cast<LoginAnswer&>(_profile) = answer;
    _sender.Send(Network::Requests::SetRoomRequest{});
    _appFsm.ChangeState(_states.Gameplay);
    // The battle's status is requested only when the answer names a battle, and after gameplay has
    // been entered.
    if (answer.BattleId) {
        Network::Requests::BattleStatusRequest status;
        status.bid = answer.BattleId;
        _sender.Send(status);
    }
}

void LoginFlow::ShowLoginFailed(const std::string& err) {
    if (err == OutdatedClientError) {
        _dialogs.ShowPausingDialog("Outdated version of the application, install the latest version.",
                                   {{"Quit", [this] { _dialogs.Quit(); }}});
    } else {
        _dialogs.ShowPausingDialog("Wrong login.", {{"Close", [this] { _dialogs.ReturnToPrevState(); }}});
    }
}

} // namespace TuvraClient::Base
