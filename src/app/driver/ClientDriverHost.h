/*
 * Declares the driver's host over an already built game scene, holding references to the scene and
 * its bindings.
 */
#pragma once

#include "app/driver/IDriverHost.h"

namespace TuvraClient::Base {
class GameScene;
struct ClientBindings;
} // namespace TuvraClient::Base

namespace TuvraClient::Launcher {

// The composed game scene as the script driver sees it.
class ClientDriverHost final : public IDriverHost {
public:
    // Stores both arguments by reference and owns neither, so the scene and the bindings must
    // outlive this host.
    ClientDriverHost(Base::GameScene& scene, Base::ClientBindings& bindings) : _scene(scene), _bindings(bindings) {}

    void RunFrame(float deltaSeconds) override;
    const Platform::Scene::Scene& World() const override;
    Platform::Input::InputFeed& Input() override;
    std::string StateName() const override;
    ClientSnapshot Snapshot() const override;
    bool QuitRequested() const override;

private:
    Base::GameScene& _scene;
    Base::ClientBindings& _bindings;
};

} // namespace TuvraClient::Launcher
