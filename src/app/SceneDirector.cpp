#include "app/SceneDirector.h"

#include "platform/common/Log.h"

#include <stdexcept>

namespace TuvraClient::Launcher {

SceneDirector::SceneDirector(SceneFactory factory, SceneLoaded onLoaded)
    : _factory(std::move(factory)), _onLoaded(std::move(onLoaded)) {}

SceneDirector::~SceneDirector() = default;

void SceneDirector::Load(int buildIndex) {
    // The old scene goes first: its connection closes before the new one opens.
    _scene.reset();
    _scene = _factory(buildIndex);
    if (!_scene) {
        throw std::invalid_argument("no scene has build index " + std::to_string(buildIndex));
    }
    _index = buildIndex;
    Platform::Log::Info("scene " + std::to_string(buildIndex) + " loaded");
    if (_onLoaded) {
        _onLoaded(*_scene);
    }
}

void SceneDirector::RunFrame(float deltaSeconds) {
    _scene->RunFrame(deltaSeconds);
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

ClientSnapshot SceneDirector::Snapshot() const {
    ClientSnapshot snapshot = _scene->Snapshot();
    snapshot.Scene = _index;
    return snapshot;
}

} // namespace TuvraClient::Launcher
