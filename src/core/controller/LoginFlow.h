#pragma once

#include "core/controller/PlayerProfile.h"
#include "platform/common/Event.h"

#include <optional>
#include <string>

namespace TuvraClient::Network {
class IncomingMessage;
struct APIResponse;
} // namespace TuvraClient::Network
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

class DialogFlow;
struct LoginAnswer;
class RequestSender;

// Logs the player in: sends the login request when the login panel raises its login, and reads the
// answer into the player's profile (or shows why the login failed). The panel's login is listened to from
// the start. A login raised while the connection is still opening waits, and goes out on the first frame
// after the connection has opened; had the connection ended instead, the failed send shows the lost
// connection. Either way the player's press is answered. Main thread only.
class LoginFlow {
public:
    using LoginAction = Platform::Event<const std::string&, const std::string&, const std::string&>;

    static constexpr const char* ClientName = "android";
    static constexpr const char* ClientVersion = "0.1057";

    LoginFlow(LoginAction& loginInit, RequestSender& sender, DialogFlow& dialogs,
              AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states);
    LoginFlow(const LoginFlow&) = delete;
    LoginFlow& operator=(const LoginFlow&) = delete;

    // Sends the login, or keeps it while the connection is opening (a later login replaces a kept one).
    void OnLogin(const std::string& login, const std::string& password, const std::string& code);
    // Every frame: sends the kept login once the connection is no longer opening.
    void Tick();
    // The "auth" answer.
    void OnAuthAnswer(const Network::IncomingMessage& message, const Network::APIResponse& envelope);

    const PlayerProfile& Profile() const { return _profile; }

private:
    struct Credentials {
        std::string Login;
        std::string Password;
        std::string Code;
    };

    void SendLogin(const Credentials& credentials);
    void ApplyLogin(const LoginAnswer& answer);
    void ShowLoginFailed(const std::string& err);

    RequestSender& _sender;
    DialogFlow& _dialogs;
    AppFSM::ApplicationFSM& _appFsm;
    AppFSM::AppStates& _states;
    PlayerProfile _profile;
    // In memory only, never logged.
    std::optional<Credentials> _waitingLogin;
    // Last, so it goes first: no login runs into a half-destroyed flow.
    LoginAction::Subscription _loginSubscription;
};

} // namespace TuvraClient::Base
