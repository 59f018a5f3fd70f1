#pragma once

#include "core/config/LauncherSettings.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Platform::Scene {
class GameObject;
}
namespace Environment::Weather {
class SeasonSetting;
}
namespace Platform::UI {
class Button;
class Dropdown;
class RichText;
class Toggle;
} // namespace Platform::UI

namespace TuvraClient::Launcher {

// The launcher scene's menu: the battle view choice ("2D" or "3D", always exactly one on, every change
// stored at once), the season the world is shown in (when there is a stored setting for it; stored at
// once too), play (shows the loading label and loads the game scene) and quit.
class LauncherMenu : public Platform::Scene::Component {
public:
    static constexpr int GameSceneIndex = 1;

    struct Actions {
        std::function<void()> SaveSettings;       // stores the launcher settings
        std::function<void(int index)> LoadScene; // loads the scene of this build index
        std::function<void()> Quit;
    };

    LauncherMenu(LauncherSettings& settings, Actions actions,
                 Environment::Weather::SeasonSetting* season = nullptr);

    // Builds "LauncherMenu" under `parent` (a canvas object): the panel with the two toggles, the season
    // drop-down (only with a `season` setting) and the two buttons, and the hidden loading label; the
    // controls are set from the settings before any handler is attached, so building stores nothing.
    static LauncherMenu& Create(Platform::Scene::GameObject& parent, LauncherSettings& settings,
                                Actions actions, Environment::Weather::SeasonSetting* season = nullptr);

    // BattleType := 1 when the 3D toggle is on, else 0; then stores the settings.
    void UpdateSettings();

    Platform::Scene::GameObject* LauncherPanel = nullptr;
    Platform::Scene::GameObject* LoadingLabel = nullptr;
    Platform::UI::Button* PlayButton = nullptr;
    Platform::UI::Button* QuitButton = nullptr;
    Platform::UI::Toggle* Toggle2DMode = nullptr;
    Platform::UI::Toggle* Toggle3DMode = nullptr;
    // Spring, summer, autumn, winter: option i is season i + 1.
    Platform::UI::Dropdown* SeasonDropdown = nullptr;

    std::string TypeName() const override { return "LauncherMenu"; }

private:
    void Wire();
    void OnToggleChanged(Platform::UI::Toggle& other, bool value);
    void Play();
    static void BuildTitle(Platform::Scene::GameObject& panel);
    void BuildSeasonDropdown(Platform::Scene::GameObject& panel);

    LauncherSettings& _settings;
    Actions _actions;
    Environment::Weather::SeasonSetting* _season;
};

} // namespace TuvraClient::Launcher
