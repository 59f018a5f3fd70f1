#pragma once

#include "core/controller/PlayerProfile.h"
#include "platform/common/Event.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Logs the player in: arms the login panel when the connection opens, sends the login request, and
// reads the answer into the player's profile (or shows why the login failed).
class LoginFlow {
public:
    using LoginAction = Platform::Event<const std::string&, const std::string&, const std::string&>;

    static constexpr const char* ClientName = "android";
    static constexpr const char* ClientVersion = "0.1057";

    LoginFlow(LoginAction& loginInit, RequestSender& sender, DialogFlow& dialogs,
              AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states);
    LoginFlow(const LoginFlow&) = delete;
    LoginFlow& operator=(const LoginFlow&) = delete;
    ~LoginFlow();

    // Raised on the connection's thread: adds the login handler to the panel (once more for every open).
    void SessionControllerOnConnected();
    void OnLogin(const std::string& login, const std::string& password, const std::string& code);
    // The "auth" answer.
    void OnAuthAnswer(const Network::IncomingMessage& message, const Network::APIResponse& envelope);

    const PlayerProfile& Profile() const { return _profile; }

private:
    void ApplyLogin(const LoginAnswer& answer);
    void ShowLoginFailed(const std::string& err);

    LoginAction& _loginInit;
    RequestSender& _sender;
    DialogFlow& _dialogs;
    AppFSM::ApplicationFSM& _appFsm;
    AppFSM::AppStates& _states;
    PlayerProfile _profile;
    // The login handlers are added on the connection's thread.
    std::mutex _loginSubscriptionsLock;
    std::vector<std::shared_ptr<LoginAction::Subscription>> _loginSubscriptions;
};

} // namespace TuvraClient::Base
