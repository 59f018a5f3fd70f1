#pragma once

#include "app/GameScene.h"
#include "app/StandInControls.h"

namespace TuvraClient::Services {
class IAppLogger;
}

namespace TuvraClient::Base {

struct AppConfig;

// Declares the game scene's object graph: makes each long-lived object once, hands it its
// collaborators and registers it for Initialize, Tick and Dispose. Ticks run in the order
// SessionController, the input source, the application controller.
class AppInstaller {
public:
    static void InstallBindings(GameScene& scene, const AppConfig& config, Services::IAppLogger& logger,
                                Reporter report);
};

} // namespace TuvraClient::Base
