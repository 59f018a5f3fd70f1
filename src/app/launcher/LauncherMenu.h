#pragma once

#include "core/config/LauncherSettings.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RichText;
class Toggle;
} // namespace Platform::UI

namespace TuvraClient::Launcher {

// The launcher scene's menu: the battle view choice ("2D" or "3D", always exactly one on, every change
// stored at once), play (shows the loading label and loads the game scene) and quit.
class LauncherMenu : public Platform::Scene::Component {
public:
    static constexpr int GameSceneIndex = 1;

    struct Actions {
        std::function<void()> SaveSettings;        // stores the launcher settings
        std::function<void(int index)> LoadScene; // loads the scene of this build index
        std::function<void()> Quit;
    };

    LauncherMenu(LauncherSettings& settings, Actions actions);

    // Builds "LauncherMenu" under `parent` (a canvas object): the panel with the two toggles and the two
    // buttons, and the hidden loading label; the toggles are set from the settings before any handler is
    // attached, so building stores nothing.
    static LauncherMenu& Create(Platform::Scene::GameObject& parent, LauncherSettings& settings, Actions actions);

    // BattleType := 1 when the 3D toggle is on, else 0; then stores the settings.
    void UpdateSettings();

    Platform::Scene::GameObject* LauncherPanel = nullptr;
    Platform::Scene::GameObject* LoadingLabel = nullptr;
    Platform::UI::Button* PlayButton = nullptr;
    Platform::UI::Button* QuitButton = nullptr;
    Platform::UI::Toggle* Toggle2DMode = nullptr;
    Platform::UI::Toggle* Toggle3DMode = nullptr;

    std::string TypeName() const override { return "LauncherMenu"; }

private:
    void Wire();
    void OnToggleChanged(Platform::UI::Toggle& other, bool value);
    void Play();

    LauncherSettings& _settings;
    Actions _actions;
};

} // namespace TuvraClient::Launcher
