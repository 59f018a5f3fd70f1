/*
 * Runs the sign-in form: login and password fields, a pad of digit buttons that builds up _code,
 * and toggles for remembering. The first OnEnable wires the controls, moves the keys to random
 * places and restores remembered values. Login later stores what the toggles ask for and raises
 * LoginInit with login, password and code, leaving the sign-in itself to the listeners. The login
 * is kept in the settings store, while password and code go to the credential store.
 */
#include "panels/login/LoginPanel.h"

#include "panels/components/GridLayout.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/ICredentialStore.h"
#include "platform/storage/ISettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

#include <memory>
#include <random>

namespace TuvraClient::UI {
namespace {

using Platform::Log;

// Copies of the returned function share one engine, so they continue one sequence. The upper bound
// is inclusive, hence count - 1: a count of 10 gives 0 to 9, and count must be at least 1.
LoginPanel::RandomIndex DeviceRandom() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int count) { return std::uniform_int_distribution<int>(0, count - 1)(*engine); };
}

} // namespace

LoginPanel::LoginPanel(Platform::Storage::ISettingsStore& settings,
                       Platform::Storage::ICredentialStore& credentials, RandomIndex random)
    : _settings(settings), _credentials(credentials), _random(random ? std::move(random) : DeviceRandom()) {}

void LoginPanel::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool LoginPanel::IsShown() const {
    return gameObject().ActiveSelf();
}

void LoginPanel::OnEnable() {
    if (!_setUp) {
        // Set before the attempt, so setup runs once even if a control is missing; a second full
        // run would subscribe the handlers twice.
        _setUp = true;
        SetUp();
    }
}

bool LoginPanel::HasControls() const {
    for (const Platform::UI::Button* key : Keys) {
        if (key == nullptr) {
            return false;
        }
    }
    return ResetButton && LoginInput && PasswordInput && LoginButton && TogglePwdButton && DigPwdIndication &&
           saveLogin && saveCode;
}

void LoginPanel::SetUp() {
    // WireControls and RestoreRemembered use the controls without null checks, so one missing
    // control stops the whole setup.
    if (!HasControls()) {
        Log::Error("LoginPanel: a control is missing; the panel is not set up");
        return;
    }
    WireControls();
    ShuffleKeys();
    RestoreRemembered();
}

void LoginPanel::WireControls() {
    // Each handler is bound to the array position, so a key keeps its digit wherever it is moved.
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        Keys[i]->OnClick.Subscribe([this, i] { KeyPressed(static_cast<int>(i)); });
    }
    LoginButton->OnClick.Subscribe([this] { Login(); });
    ResetButton->OnClick.Subscribe([this] { ResetCode(); });
    TogglePwdButton->OnClick.Subscribe([this] { TogglePasswordVisibility(); });
}

void LoginPanel::RestoreRemembered() {
    if (_settings.HasKey(LoginKey)) {
        LoginInput->SetText(_settings.GetString(LoginKey));
    }
    if (std::optional<std::string> password = TakeRemembered(PasswordKey)) {
        PasswordInput->SetText(*password);
    }
    // The indicator stays empty until the next key press or reset.
    if (std::optional<std::string> code = TakeRemembered(CodeKey)) {
        _code = std::move(*code);
    }
}

// A value still in the settings wins over the credential store and is moved there on the way. It
// is deleted from the settings only after the credential store has accepted it, so a refusal loses
// nothing, and the caller gets the value in both cases.
std::optional<std::string> LoginPanel::TakeRemembered(std::string_view key) {
    if (_settings.HasKey(key)) {
        std::string plain = _settings.GetString(key);
        if (_credentials.Set(key, plain)) {
            _settings.DeleteKey(key);
            if (!_settings.Save()) {
                Log::Warning("LoginPanel: the settings could not be saved after moving '" + std::string(key) +
                             "' to the credential storage");
            }
            Log::Info("LoginPanel: moved the remembered '" + std::string(key) +
                      "' to the credential storage");
        } else {
            Log::Warning("LoginPanel: the credential storage refused '" + std::string(key) +
                         "'; it stays in the settings for now");
        }
        return plain;
    }
    return _credentials.Get(key);
}

void LoginPanel::Remember(std::string_view key, const std::string& secret) {
    if (!_credentials.Set(key, secret)) {
        Log::Warning("LoginPanel: the credential storage did not keep '" + std::string(key) + "'");
    }
}

void LoginPanel::ShuffleKeys() {
    const int count = static_cast<int>(Keys.size());
    for (Platform::UI::Button* key : Keys) {
        if (key == nullptr) {
            continue;
        }
        // Positions are drawn independently, and a move shifts the keys in between. For keys 0, 1,
        // 2 and draws 2, 2, 0 the order becomes 1 2 0, then 2 0 1, and stays 2 0 1.
        const int position = _random(count);
        key->transform().SetSiblingIndex(static_cast<std::size_t>(position));
    }
    if (!Keys.empty() && Keys.front() != nullptr) {
        if (auto* parent = Keys.front()->gameObject().Parent()) {
            // Applied now so the keys take their new places at once; the grid is looked up through
            // the first key's parent.
            if (auto* grid = parent->GetComponent<Components::GridLayout>()) {
                grid->Apply();
            }
        }
    }
}

void LoginPanel::KeyPressed(int key) {
    if (_code.size() >= MaxCodeLength) {
        return;
    }
    _code += std::to_string(key);
    ShowCode();
}

void LoginPanel::ResetCode() {
    _code.clear();
    ShowCode();
}

void LoginPanel::ShowCode() {
    if (DigPwdIndication != nullptr) {
        DigPwdIndication->SetText(_code);
    }
}

void LoginPanel::TogglePasswordVisibility() {
    if (PasswordInput == nullptr) {
        return;
    }
    const bool masked = PasswordInput->ContentType() == Platform::UI::ContentType::Password;
    PasswordInput->SetContentType(masked ? Platform::UI::ContentType::Standard
                                         : Platform::UI::ContentType::Password);
    PasswordInput->ForceRedraw();
}

void LoginPanel::Login() {
    if (LoginInput == nullptr || PasswordInput == nullptr) {
        Log::Error("LoginPanel: no login or password field");
        return;
    }
    const std::string login = LoginInput->Text();
    const std::string password = PasswordInput->Text();
    if (saveLogin != nullptr && saveLogin->IsOn()) {
        // Save runs only if SetString succeeded. A failure is logged and the login goes on; with
        // the toggle off, stored values are left as they are.
        if (!_settings.SetString(LoginKey, login) || !_settings.Save()) {
            Log::Warning("LoginPanel: the login could not be saved");
        }
        Remember(PasswordKey, password);
    }
    if (saveCode != nullptr && saveCode->IsOn()) {
        Remember(CodeKey, _code);
    }
    // Raised whatever the storage results were, with the texts as typed; empty fields are passed
    // on for the listeners to judge.
    LoginInit.Raise(login, password, _code);
}

} // namespace TuvraClient::UI
