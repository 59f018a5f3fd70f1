// How the login panel is laid out: built in code, every control named as the panel's fields are, so a
// driver can address "LoginPanel/Keys/7" or "LoginPanel/LoginButton".
#include "panels/components/GridLayout.h"
#include "panels/components/WidgetBuilder.h"
#include "panels/login/LoginPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace TuvraClient::UI {
namespace {

using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

constexpr Vector2 FieldSize{600.0f, 70.0f};
constexpr Vector2 KeySize{120.0f, 90.0f};
constexpr Vector2 KeySpacing{12.0f, 12.0f};
constexpr int KeypadColumns = 3;
constexpr int KeypadRows = 4;
// Behind every control, from the login field's top to the login button's bottom.
constexpr Vector2 PlateCenter{65.0f, -45.0f};
constexpr Vector2 PlateSize{910.0f, 980.0f};
constexpr Platform::Scene::Color PlateColor{0.08f, 0.09f, 0.12f, 0.88f};

GameObject& BuildKeypad(GameObject& panelObject, LoginPanel& panel) {
    const Vector2 padSize{KeypadColumns * (KeySize.x + KeySpacing.x) - KeySpacing.x,
                          KeypadRows * (KeySize.y + KeySpacing.y) - KeySpacing.y};
    GameObject& keys = WidgetBuilder::Rect(panelObject, "Keys", {0.0f, -160.0f}, padSize);
    for (int digit = 0; digit < LoginPanel::KeyCount; ++digit) {
        const std::string name = std::to_string(digit);
        Platform::UI::Button& key = WidgetBuilder::Button(keys, name, name, Vector2(0.0f), KeySize);
        // The shuffled keypad is the code's protection against a watching keyboard logger: mouse only.
        key.SetTabStop(false);
        panel.Keys.push_back(&key);
    }
    auto& grid = keys.AddComponent<Components::GridLayout>();
    grid.Columns = KeypadColumns;
    grid.CellSize = KeySize;
    grid.Spacing = KeySpacing;
    return keys;
}

} // namespace

LoginPanel& LoginPanel::Create(GameObject& parent, Platform::Storage::ISettingsStore& settings,
                               Platform::Storage::ICredentialStore& credentials, RandomIndex random) {
    GameObject& root = WidgetBuilder::Stretched(parent, "LoginPanel");
    // Hidden while it is built: set-up runs when a state first shows it, with every control in place.
    root.SetActive(false);
    // The launcher's backdrop goes on behind the login, under a dark plate that holds the controls; the
    // backdrop's image also keeps presses from reaching the world.
    WidgetBuilder::Background(root, Platform::Scene::Color(1.0f))
        .SetPicture(Platform::UI::Picture::Named("launcher_backdrop"));
    WidgetBuilder::Background(WidgetBuilder::Rect(root, "Plate", PlateCenter, PlateSize), PlateColor)
        .SetRaycastTarget(false);
    auto& panel = root.AddComponent<LoginPanel>(settings, credentials, std::move(random));

    panel.LoginInput = &WidgetBuilder::Input(root, "LoginInput", {0.0f, 380.0f}, FieldSize);
    panel.LoginInput->SetPlaceholder("Логин");
    panel.PasswordInput = &WidgetBuilder::Input(root, "PasswordInput", {0.0f, 290.0f}, FieldSize);
    panel.PasswordInput->SetPlaceholder("Пароль");
    panel.PasswordInput->SetContentType(Platform::UI::ContentType::Password);
    panel.TogglePwdButton =
        &WidgetBuilder::Button(root, "TogglePwdButton", "Показать", {410.0f, 290.0f}, {180.0f, 70.0f});
    panel.DigPwdIndication = &WidgetBuilder::Input(root, "DigPwdIndication", {0.0f, 200.0f}, FieldSize);
    panel.DigPwdIndication->SetContentType(Platform::UI::ContentType::Password);
    panel.DigPwdIndication->SetPlaceholder("Код");
    panel.DigPwdIndication->SetInteractable(false);
    panel.DigPwdIndication->SetCharacterLimit(MaxCodeLength);

    BuildKeypad(root, panel);
    panel.ResetButton =
        &WidgetBuilder::Button(root, "ResetButton", "Сброс", {320.0f, -160.0f}, {180.0f, 90.0f});

    panel.saveLogin =
        &WidgetBuilder::Toggle(root, "saveLogin", "Запомнить пароль", {-180.0f, -410.0f}, {340.0f, 60.0f});
    panel.saveCode =
        &WidgetBuilder::Toggle(root, "saveCode", "Запомнить код", {180.0f, -410.0f}, {340.0f, 60.0f});
    panel.saveLogin->SetIsOnWithoutNotify(true);
    panel.LoginButton =
        &WidgetBuilder::Button(root, "LoginButton", "Войти", {0.0f, -490.0f}, {400.0f, 70.0f});
    root.AddComponent<Platform::UI::FocusScope>().SetDefaultButton(panel.LoginButton);
    return panel;
}

} // namespace TuvraClient::UI
