/*
 * Builds the launcher's menu and turns its controls into stored settings and scene requests.
 * Create makes the widgets, sets them from the stored values and calls Wire last, so filling them
 * in triggers no handler. After that a toggle change goes through OnToggleChanged to
 * UpdateSettings, a season choice goes straight to the season setting, and play and quit go out
 * through the Actions callbacks.
 */
#include "app/launcher/LauncherMenu.h"

#include "environment/SeasonSetting.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Toggle.h"

namespace TuvraClient::Launcher {
namespace {

using Builder = UI::Components::WidgetBuilder;
using Platform::Scene::Vector2;

const Vector2 PanelSize{640.0f, 700.0f};
constexpr float TitleY = 275.0f;
const Vector2 IconSize{84.0f, 84.0f};
const Vector2 ControlSize{420.0f, 80.0f};
const char* const SeasonOptions[] = {"Сезон: весна", "Сезон: лето", "Сезон: осень", "Сезон: зима"};
// Index into SeasonOptions, counted from 0, not a season number.
constexpr int SummerOption = 1;

} // namespace

// Settings are held by reference and the season by pointer, so both must outlive the menu. Without
// a season the drop-down is never built.
LauncherMenu::LauncherMenu(LauncherSettings& settings, Actions actions,
                           Environment::Weather::SeasonSetting* season)
    : _settings(settings), _actions(std::move(actions)), _season(season) {}

LauncherMenu& LauncherMenu::Create(Platform::Scene::GameObject& parent, LauncherSettings& settings,
                                   Actions actions, Environment::Weather::SeasonSetting* season) {
    Platform::Scene::GameObject& root = Builder::Stretched(parent, "LauncherMenu");
    // The component sits on the root object, and the widget pointers filled in below point at
    // objects under that same root.
    auto& menu = root.AddComponent<LauncherMenu>(settings, std::move(actions), season);
    // The castle under the mountains behind the menu, the first picture a player sees.
    Builder::Background(Builder::Stretched(root, "Backdrop"), Platform::Scene::Color(1.0f))
        .SetPicture(Platform::UI::Picture::Named("launcher_backdrop"));

    Platform::Scene::GameObject& panel = Builder::Rect(root, "LauncherPanel", {0.0f, 0.0f}, PanelSize);
    panel.AddComponent<Platform::UI::Image>().SetColor({0.12f, 0.14f, 0.18f, 0.92f});
    BuildTitle(panel);
    menu.LauncherPanel = &panel;
    menu.Toggle2DMode = &Builder::Toggle(panel, "Toggle2DMode", "2D", {0.0f, 150.0f}, ControlSize);
    menu.Toggle3DMode = &Builder::Toggle(panel, "Toggle3DMode", "3D", {0.0f, 60.0f}, ControlSize);
    menu.PlayButton = &Builder::Button(panel, "PlayButton", "Играть", {0.0f, -150.0f}, ControlSize);
    menu.QuitButton = &Builder::Button(panel, "QuitButton", "Выход", {0.0f, -250.0f}, ControlSize);
    if (season != nullptr) {
        menu.BuildSeasonDropdown(panel);
    }

    Platform::Scene::GameObject& loading = Builder::Rect(root, "LoadingLabel", {0.0f, 0.0f}, ControlSize);
    Builder::Label(loading, "Label", "Загрузка…", 40.0f);
    // Stays hidden until Play swaps it with the panel.
    loading.SetActive(false);
    menu.LoadingLabel = &loading;

    // Before any handler exists, so nothing is stored yet.
    const bool threeD = settings.BattleType != 0;
    menu.Toggle2DMode->SetIsOnWithoutNotify(!threeD);
    menu.Toggle3DMode->SetIsOnWithoutNotify(threeD);
    // Wire needs both buttons and both toggles in place, and must follow the silent settings
    // above.
    menu.Wire();
    return menu;
}

// The game's icon beside its name, together in the middle of the panel's top.
void LauncherMenu::BuildTitle(Platform::Scene::GameObject& panel) {
    // The icon spans x from -137 to -53 and the title from -40 to 140, so the pair sits nearly
    // centred with a gap of 13.
    UI::Components::PanelWidgets::Picture(panel, "Icon", {-95.0f, TitleY}, IconSize)
        .SetPicture(Platform::UI::Picture::Named("tuvra"));
    UI::Components::PanelWidgets::Text(panel, "Title", "Tuvra", {50.0f, TitleY}, {180.0f, IconSize.y}, 52.0f)
        .SetAlignment(Platform::UI::HorizontalAlignment::Left, Platform::UI::VerticalAlignment::Middle);
}

// Shows the stored season (summer when none is stored) before any handler exists.
void LauncherMenu::BuildSeasonDropdown(Platform::Scene::GameObject& panel) {
    SeasonDropdown =
        &UI::Components::PanelWidgets::Dropdown(panel, "SeasonDropdown", {0.0f, -40.0f}, ControlSize);
    for (const char* option : SeasonOptions) {
        SeasonDropdown->AddOption(option);
    }
    // Seasons count from 1 and options from 0: season 3 selects option 2. The order of
    // SeasonOptions must therefore match the season numbers.
    const auto chosen = _season->Chosen();
    SeasonDropdown->SetValueWithoutNotify(chosen ? static_cast<int>(*chosen) - 1 : SummerOption);
}

void LauncherMenu::Wire() {
    // The handlers capture this, so they rely on the menu living as long as its widgets.
    PlayButton->OnClick.Subscribe([this] { Play(); });
    QuitButton->OnClick.Subscribe([this] { _actions.Quit(); });
    Toggle2DMode->OnValueChanged.Subscribe([this](bool value) { OnToggleChanged(*Toggle3DMode, value); });
    Toggle3DMode->OnValueChanged.Subscribe([this](bool value) { OnToggleChanged(*Toggle2DMode, value); });
    if (SeasonDropdown != nullptr) {
        SeasonDropdown->OnValueChanged.Subscribe([this](int option) {
            // The reverse of the step in BuildSeasonDropdown: option 0 is stored as season 1.
            // _season is set here because the drop-down exists only with it.
            _season->Choose(static_cast<Environment::Weather::SeasonType>(option + 1));
        });
    }
}

// The other toggle takes the opposite value; a change that flips it stores twice, with the same result.
void LauncherMenu::OnToggleChanged(Platform::UI::Toggle& other, bool value) {
    // With 2D on, switching 3D on arrives here with value true and turns 2D off. The handler of 2D
    // then runs with value false, finds 3D already on and changes nothing, which ends the
    // exchange. Switching off the toggle that is on turns the other one on, so the two are never
    // left both off.
    if (value && other.IsOn()) {
        other.SetIsOn(false);
    } else if (!value && !other.IsOn()) {
        other.SetIsOn(true);
    }
    UpdateSettings();
}

void LauncherMenu::UpdateSettings() {
    // Reading the 3D toggle alone is enough, since OnToggleChanged has made the two opposite
    // before this runs.
    _settings.BattleType = Toggle3DMode->IsOn() ? 1 : 0;
    _actions.SaveSettings();
}

void LauncherMenu::Play() {
    // The panel goes first, taking its buttons out of reach, so play cannot be pressed again while
    // the scene is being loaded.
    LauncherPanel->SetActive(false);
    LoadingLabel->SetActive(true);
    _actions.LoadScene(GameSceneIndex);
}

} // namespace TuvraClient::Launcher
