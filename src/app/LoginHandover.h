#pragma once

#include "platform/common/Event.h"

#include <optional>
#include <string>
#include <utility>

namespace TuvraClient::Base {

// Carries the player's login from a game scene to the next one the program loads (a teleport reloads
// the scene), so that the new scene logs in again by itself. Held in memory only: never written, never
// logged.
class LoginHandover {
public:
    struct Credentials {
        std::string Login;
        std::string Password;
        std::string Code;
    };

    void Keep(Credentials credentials) { _kept = std::move(credentials); }
    std::optional<Credentials> Take() { return std::exchange(_kept, std::nullopt); }
    bool HasCredentials() const { return _kept.has_value(); }

private:
    std::optional<Credentials> _kept;
};

// One game scene's side of the handover: it remembers the last login sent from the login panel, hands
// it over when the scene is about to be reloaded, and in a scene built after such a reload logs in with
// the handed-over login on the scene's first frame (the login flow keeps it until the connection opens).
class SceneRelogin {
public:
    using LoginAction = Platform::Event<const std::string&, const std::string&, const std::string&>;

    SceneRelogin(LoginAction& loginInit, LoginHandover& handover);

    // Once a frame.
    void Tick();
    // Keeps the last login for the next scene.
    void HandOver();

private:
    LoginAction& _loginInit;
    LoginHandover& _handover;
    std::optional<LoginHandover::Credentials> _pending;
    std::optional<LoginHandover::Credentials> _last;
    LoginAction::Subscription _logins;
};

} // namespace TuvraClient::Base
