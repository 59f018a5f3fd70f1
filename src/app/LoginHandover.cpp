#include "app/LoginHandover.h"

#include "platform/common/Log.h"

namespace TuvraClient::Base {

SceneRelogin::SceneRelogin(LoginAction& loginInit, LoginHandover& handover)
    : _loginInit(loginInit), _handover(handover), _pending(handover.Take()) {
    _logins = _loginInit.SubscribeScoped(
        [this](const std::string& login, const std::string& password, const std::string& code) {
            _last = LoginHandover::Credentials{login, password, code};
        });
}

// On a frame rather than at construction: by then the whole scene, the login flow among it, is listening.
void SceneRelogin::Tick() {
    if (!_pending) {
        return;
    }
    const LoginHandover::Credentials credentials = std::move(*_pending);
    _pending.reset();
    Platform::Log::Info("logging in again as " + credentials.Login + " after the scene was reloaded");
    _loginInit.Raise(credentials.Login, credentials.Password, credentials.Code);
}

void SceneRelogin::HandOver() {
    if (_last) {
        _handover.Keep(*_last);
    } else if (_pending) {
        _handover.Keep(*_pending);
    }
}

} // namespace TuvraClient::Base
