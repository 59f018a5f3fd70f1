/*
 * Sets up the launcher's world, its input and its menu, and keeps what the player asked for until
 * the owner collects it. Input runs from the feed to the input state, which the event system reads
 * to reach the menu's widgets.
 */
#include "app/launcher/LauncherScene.h"

#include "app/launcher/LauncherMenu.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace TuvraClient::Launcher {

LauncherScene::LauncherScene(LauncherSettings& settings, std::function<void()> save,
                             const AttachFrontEnd& attach, const ShowPointer& showPointer,
                             Platform::Storage::ISettingsStore* seasonStore) {
    // Must be settled before the menu is created, because the menu is given a pointer to the value
    // inside _season.
    if (seasonStore != nullptr) {
        _season.emplace(*seasonStore);
    }
    if (attach) {
        attach(_world, _feed);
    }
    _feed.AttachTo(_world);
    _events = std::make_unique<Platform::UI::EventSystem>(_world, _input);
    _events->AttachToFrames();
    if (showPointer) {
        showPointer(*_events, _input);
    }
    Platform::UI::Canvas& canvas = Platform::UI::Canvas::Create(_world, "LauncherCanvas");
    // The menu's callbacks just note the request; the scene does not replace itself while its own
    // button handler is running. RequestedScene and QuitRequested report it afterwards.
    _menu = &LauncherMenu::Create(
        canvas.gameObject(), settings,
        {std::move(save), [this](int index) { _requested = index; }, [this] { _quit = true; }},
        _season ? &*_season : nullptr);
}

// The event system holds on to the world: it goes first.
LauncherScene::~LauncherScene() {
    _events.reset();
}

ClientSnapshot LauncherScene::Snapshot() const {
    ClientSnapshot snapshot;
    snapshot.Scene = 0;
    // Hiding the panel in Play shows up here as LauncherPanel false and LoadingLabel true.
    snapshot.Panels = {{"LauncherPanel", _menu->LauncherPanel->ActiveInHierarchy()},
                       {"LoadingLabel", _menu->LoadingLabel->ActiveInHierarchy()}};
    snapshot.Time = _world.GetClock().Time();
    return snapshot;
}

} // namespace TuvraClient::Launcher
