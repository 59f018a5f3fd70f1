/*
 * Owns the one loaded scene and forwards frames and queries to it, so Load must have succeeded
 * before the forwarding calls are used. Window functions are optional: when one is not set, the
 * base class's answer is used instead.
 */
#include "app/SceneDirector.h"

#include "platform/common/Log.h"

#include <stdexcept>

namespace TuvraClient::Launcher {

SceneDirector::SceneDirector(SceneFactory factory, SceneUnloading onUnloading)
    : _factory(std::move(factory)), _onUnloading(std::move(onUnloading)) {}

SceneDirector::~SceneDirector() {
    Unload();
}

void SceneDirector::Unload() {
    if (!_scene) {
        return;
    }
    // Called while the scene still exists, so the callback can let go of what it holds in it. The
    // destructor comes through here too.
    if (_onUnloading) {
        _onUnloading();
    }
    _scene.reset();
}

void SceneDirector::Load(int buildIndex) {
    // The old scene goes first: its connection closes before the new one opens.
    Unload();
    _scene = _factory(buildIndex);
    if (!_scene) {
        throw std::invalid_argument("no scene has build index " + std::to_string(buildIndex));
    }
    _index = buildIndex;
    Platform::Log::Info("scene " + std::to_string(buildIndex) + " loaded");
}

void SceneDirector::RunFrame(float deltaSeconds) {
    _scene->RunFrame(deltaSeconds);
    // The index is held by value, so it stays valid while Load destroys the scene that gave it.
    // The new scene gets its first frame on the next call.
    if (const auto next = _scene->RequestedScene()) {
        Load(*next);
    }
}

bool SceneDirector::SaveScreenshot(const std::string& file, std::string& error) {
    if (!_screenshotter) {
        return IDriverHost::SaveScreenshot(file, error);
    }
    return _screenshotter(file, error);
}

bool SceneDirector::PressWindowKey(const std::string& key, std::string& error) {
    if (!_windowKeys) {
        return IDriverHost::PressWindowKey(key, error);
    }
    return _windowKeys(key, error);
}

ClientSnapshot SceneDirector::Snapshot() const {
    ClientSnapshot snapshot = _scene->Snapshot();
    snapshot.Scene = _index;
    return snapshot;
}

} // namespace TuvraClient::Launcher
