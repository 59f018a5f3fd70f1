/*
 * Takes the player from the login panel to the game. Once the connection opens, a handler on the
 * panel's list passes the entered data to OnLogin, which sends the auth request. OnAuthAnswer then
 * either shows a dialog or hands the answer to ApplyLogin, which stores the player's data, asks
 * for the room and enters gameplay. The room answer relies on that stored data.
 */
#include "core/IApplicationQuit.h"
#include "core/controller/AppController.h"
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

// Compared with the whole err text. This exact text brings the dialog that only quits; another
// error brings "Wrong login.", which can be closed to try again.
constexpr const char* OutdatedClientError = "user not found";

} // namespace

// Runs on the connection's thread: only the login panel's handler list is touched (it takes its own
// lock). Every open adds the handler once more.
void AppController::SessionControllerOnConnected() {
    auto subscription = Parts().LoginInit.SubscribeScoped(
        [this](const std::string& login, const std::string& password, const std::string& code) {
            OnLogin(login, password, code);
        });
    // Guards the vector alone. It is taken after SubscribeScoped has returned, so the handler
    // list's own lock is not acquired while this one is held.
    std::lock_guard guard(_loginSubscriptionsLock);
    _loginSubscriptions.push_back(std::make_shared<LoginAction::Subscription>(std::move(subscription)));
}

void AppController::OnLogin(const std::string& login, const std::string& password, const std::string& code) {
    Network::Requests::AuthRequest request;
    request.login = login;
    request.pwd = password;
    request.digpwd = code;
    request.client = ClientName;
    request.version = ClientVersion;
    Send(request);
}

// A successful answer the client cannot use is treated as a wrong login: logged, and the player stays
// on the login screen.
void AppController::OnAuthAnswer(const Message& message, const Envelope& envelope) {
    if (!envelope.Success()) {
        Platform::Log::Warning("Login failed: " + envelope.err.value_or(""));
        ShowLoginFailed(envelope.err.value_or(""));
        return;
    }
    std::variant<LoginAnswer, std::string> answer;
    try {
        answer = LoginAnswer::Read(message.Read<Network::Responses::AuthResponse>());
    } catch (const std::exception& error) {
        // An exception becomes the string alternative, so the check below handles a thrown error
        // and a reported problem in the same way.
        answer = std::string(error.what());
    }
    if (const auto* problem = std::get_if<std::string>(&answer)) {
        Platform::Log::Error("Login answer cannot be used: " + *problem);
        ShowLoginFailed("");
        return;
    }
    ApplyLogin(std::get<LoginAnswer>(answer));
}

void AppController::ApplyLogin(const LoginAnswer& answer) {
    // OnRoomAnswer builds the character from these fields, so they must be set before that answer
    // is handled.
    _playerUid = answer.Uid;
    _playerRace = answer.Race;
    _playerMale = answer.Male;
    _playerAccLvl = answer.AccLvl;
    _maxRunTime = answer.MaxRunTime;
    _walkTime = answer.WalkTime;
    Send(Network::Requests::SetRoomRequest{});
    _spawnMapId = answer.SpawnMapId;
    _spawnPosition = answer.SpawnPosition;
    // Without craft data the three craft fields keep their former values.
    if (answer.Craft) {
        _craftWork = answer.Craft->work;
        _craftTm = answer.Craft->tm;
        _craftTmr = answer.Craft->tmr;
    }
    const auto& parts = Parts();
    parts.AppFsm.ChangeState(parts.States.Gameplay);
    // Sent for a login that carries a battle id, to ask how that battle stands.
    if (answer.BattleId) {
        Network::Requests::BattleStatusRequest status;
        status.bid = answer.BattleId;
        Send(status);
    }
}

void AppController::ShowLoginFailed(const std::string& err) {
    if (err == OutdatedClientError) {
        ShowPausingDialog("Outdated version of the application, install the latest version.",
                          {{"Quit", [this] { Parts().ApplicationQuit.Quit(); }}});
    } else {
        ShowPausingDialog("Wrong login.", {{"Close", [this] { ReturnToPrevState(); }}});
    }
}

} // namespace TuvraClient::Base
