#pragma once

#include "app/ILoadedScene.h"
#include "environment/SeasonSetting.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform::Storage {
class ISettingsStore;
}
namespace Platform::UI {
class EventSystem;
}

namespace TuvraClient::Launcher {

class LauncherMenu;
struct LauncherSettings;

// The launcher scene (build index 0): a canvas with the launcher menu, and the input that reaches it.
class LauncherScene final : public ILoadedScene {
public:
    using AttachFrontEnd = std::function<void(Platform::Scene::Scene&, Platform::Input::InputFeed&)>;
    using ShowPointer =
        std::function<void(const Platform::UI::EventSystem&, const Platform::Input::InputState&)>;

    // `settings` and `save` are the process-wide launcher settings and how they are stored; `seasonStore`
    // keeps the season choice (none: the menu offers no season); the hooks are a windowed run's front end
    // (see ClientServices).
    LauncherScene(LauncherSettings& settings, std::function<void()> save, const AttachFrontEnd& attach = {},
                  const ShowPointer& showPointer = {},
                  Platform::Storage::ISettingsStore* seasonStore = nullptr);
    ~LauncherScene() override;

    void RunFrame(float deltaSeconds) override { _world.RunFrame(deltaSeconds); }
    const Platform::Scene::Scene& World() const override { return _world; }
    Platform::Input::InputFeed& Input() override { return _feed; }
    std::string StateName() const override { return {}; }
    ClientSnapshot Snapshot() const override;
    bool QuitRequested() const override { return _quit; }
    std::optional<int> RequestedScene() const override { return _requested; }

    LauncherMenu& Menu() { return *_menu; }

private:
    Platform::Scene::Scene _world;
    Platform::Input::InputState _input;
    Platform::Input::InputFeed _feed{_input};
    std::unique_ptr<Platform::UI::EventSystem> _events;
    std::optional<Environment::Weather::SeasonSetting> _season;
    LauncherMenu* _menu = nullptr;
    bool _quit = false;
    std::optional<int> _requested;
};

} // namespace TuvraClient::Launcher
