#pragma once

#include "core/fsm/IPanel.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::Storage {
class ICredentialStore;
class ISettingsStore;
} // namespace Platform::Storage
namespace Platform::UI {
class Button;
class InputField;
class Toggle;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The first panel of the game scene: a login, a password and a digit code typed on a keypad whose keys
// sit in a random order. Login hands the three on through LoginInit without checking them. The login
// can be remembered in the stored settings; the password and the code only ever go to the encrypted
// credential storage (a copy an older installation left in the plain settings is moved there at
// set-up). Set-up runs once, the first time the panel is shown. Secrets are never logged.
class LoginPanel : public Platform::Scene::Component, public Base::AppFSM::IPanel {
public:
    using LoginAction = Platform::Event<const std::string&, const std::string&, const std::string&>;
    // Draws an integer uniformly from 0 .. count - 1.
    using RandomIndex = std::function<int(int count)>;

    static constexpr std::string_view LoginKey = "login";
    static constexpr std::string_view PasswordKey = "password";
    static constexpr std::string_view CodeKey = "code";
    static constexpr std::size_t MaxCodeLength = 8;
    static constexpr int KeyCount = 10;

    // `random` defaults to a generator seeded from the device.
    LoginPanel(Platform::Storage::ISettingsStore& settings, Platform::Storage::ICredentialStore& credentials,
               RandomIndex random = {});

    // Builds the panel "LoginPanel", hidden, under `parent`: the fields, the toggles, and the keypad
    // "Keys" (a 3 x 4 grid) whose key at array position i is named "i" and shows the digit i.
    static LoginPanel& Create(Platform::Scene::GameObject& parent,
                              Platform::Storage::ISettingsStore& settings,
                              Platform::Storage::ICredentialStore& credentials, RandomIndex random = {});

    // (login, password, code), raised by Login.
    LoginAction LoginInit;

    std::vector<Platform::UI::Button*> Keys;
    Platform::UI::Button* ResetButton = nullptr;
    Platform::UI::InputField* LoginInput = nullptr;
    Platform::UI::InputField* PasswordInput = nullptr;
    Platform::UI::Button* LoginButton = nullptr;
    Platform::UI::Button* TogglePwdButton = nullptr;
    Platform::UI::InputField* DigPwdIndication = nullptr;
    Platform::UI::Toggle* saveLogin = nullptr;
    Platform::UI::Toggle* saveCode = nullptr;

    void Show(bool shown) override;
    bool IsShown() const override;

    // Appends the digit unless the code already has MaxCodeLength digits.
    void KeyPressed(int key);
    void Login();
    void ResetCode();
    void TogglePasswordVisibility();
    // Moves each key, in array order, to a random sibling position under its layout parent.
    void ShuffleKeys();

    // How many digits have been entered (the digits themselves stay inside).
    std::size_t CodeLength() const { return _code.size(); }
    bool IsSetUp() const { return _setUp; }

    std::string TypeName() const override { return "LoginPanel"; }

protected:
    void OnEnable() override;

private:
    bool HasControls() const;
    void SetUp();
    void WireControls();
    void RestoreRemembered();
    // The remembered secret under `key`, moving a plain copy from the settings into the credentials.
    std::optional<std::string> TakeRemembered(std::string_view key);
    void Remember(std::string_view key, const std::string& secret);
    void ShowCode();

    Platform::Storage::ISettingsStore& _settings;
    Platform::Storage::ICredentialStore& _credentials;
    RandomIndex _random;
    std::string _code;
    bool _setUp = false;
};

} // namespace TuvraClient::UI
