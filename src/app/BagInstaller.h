#pragma once

namespace Platform::Scene {
class AsyncProvider;
}
namespace TuvraClient::Gameplay {
class GameplaySettingsInstaller;
}
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::UI {
class UIInstaller;
}

namespace TuvraClient::Base {

struct ClientBindings;

// Hands the bag panel the session, the pictures, its resource settings and the state machine.
class BagInstaller {
public:
    // Needs the bindings' session, state machine and pictures composed already.
    static void Install(ClientBindings& bindings, UI::UIInstaller& panels,
                        Platform::Scene::AsyncProvider& async, Services::IAppLogger& logger,
                        const Gameplay::GameplaySettingsInstaller& settings);
};

} // namespace TuvraClient::Base
