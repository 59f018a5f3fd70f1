#pragma once

#include "app/AppInstaller.h"
#include "app/GameScene.h"
#include "app/ILoadedScene.h"

namespace TuvraClient::Launcher {

// The game scene (build index 1), composed and initialised on construction and torn down (connection
// closed) on destruction.
class GameSceneHost final : public ILoadedScene {
public:
    explicit GameSceneHost(const Base::ClientServices& services);
    ~GameSceneHost() override;

    void RunFrame(float deltaSeconds) override { _scene.RunFrame(deltaSeconds); }
    const Platform::Scene::Scene& World() const override;
    Platform::Input::InputFeed& Input() override { return *_bindings.Feed; }
    std::string StateName() const override;
    ClientSnapshot Snapshot() const override;
    bool QuitRequested() const override;
    // The game scene again once a teleport asked for it.
    std::optional<int> RequestedScene() const override;

    Base::ClientBindings& Bindings() { return _bindings; }

private:
    // The players and the overlay, as sections of their own.
    void AddBattleSection(ClientSnapshot& snapshot) const;
    void AddPanelSections(ClientSnapshot& snapshot) const;
    void AddPlayerSections(ClientSnapshot& snapshot) const;

    Base::GameScene _scene;
    Base::ClientBindings& _bindings;
};

} // namespace TuvraClient::Launcher
