#pragma once

#include "app/ILoadedScene.h"

#include <functional>
#include <memory>

namespace TuvraClient::Launcher {

// Keeps the scene that is loaded and loads another by build index: 0 the launcher, 1 the game. A load
// asked for during a frame happens after that frame; the old scene is torn down first and the new one
// is built anew, including its connection. Drives frames for the program's loop and for scripts.
class SceneDirector final : public IDriverHost {
public:
    static constexpr int LauncherSceneIndex = 0;
    static constexpr int GameSceneIndex = 1;

    // Builds the scene of a build index; null for an index that names no scene.
    using SceneFactory = std::function<std::unique_ptr<ILoadedScene>(int buildIndex)>;
    // Told before a scene is torn down (the window lets go of its frame hooks).
    using SceneUnloading = std::function<void()>;

    SceneDirector(SceneFactory factory, SceneUnloading onUnloading = {});
    ~SceneDirector() override;

    // Throws std::invalid_argument for an index that names no scene.
    void Load(int buildIndex);
    int LoadedIndex() const { return _index; }
    ILoadedScene& Current() const { return *_scene; }

    void RunFrame(float deltaSeconds) override;
    const Platform::Scene::Scene& World() const override { return _scene->World(); }
    Platform::Input::InputFeed& Input() override { return _scene->Input(); }
    std::string StateName() const override { return _scene->StateName(); }
    ClientSnapshot Snapshot() const override;
    bool QuitRequested() const override { return _scene->QuitRequested() || (_windowQuit && _windowQuit()); }
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    bool PressWindowKey(const std::string& key, std::string& error) override;

    // How screenshots are taken, when there is a window.
    using Screenshotter = std::function<bool(const std::string& file, std::string& error)>;
    void SetScreenshotter(Screenshotter screenshotter) { _screenshotter = std::move(screenshotter); }
    // How a window key is pressed, when there is a window.
    using WindowKeys = std::function<bool(const std::string& key, std::string& error)>;
    void SetWindowKeys(WindowKeys keys) { _windowKeys = std::move(keys); }
    // Whether the window was closed, which ends the program as a quit does.
    void SetWindowQuit(std::function<bool()> windowQuit) { _windowQuit = std::move(windowQuit); }

private:
    void Unload();

    SceneFactory _factory;
    SceneUnloading _onUnloading;
    std::function<bool()> _windowQuit;
    std::unique_ptr<ILoadedScene> _scene;
    Screenshotter _screenshotter;
    WindowKeys _windowKeys;
    int _index = -1;
};

} // namespace TuvraClient::Launcher
