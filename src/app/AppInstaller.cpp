#include "app/AppInstaller.h"

#include "core/config/AppConfig.h"
#include "core/log/IAppLogger.h"
#include "network/session/SessionController.h"

namespace TuvraClient::Base {

void AppInstaller::InstallBindings(GameScene& scene, const AppConfig& config, Services::IAppLogger& logger,
                                   Reporter report) {
    auto& session = scene.Make<Network::SessionController>(config, logger);
    auto& input = scene.Make<StandInInputSource>();
    auto& controller = scene.Make<StandInAppController>(session, config.Host, std::move(report));

    Lifecycle& objects = scene.Objects();
    objects.OnTick("SessionController", [&session] { session.Tick(); });
    objects.OnDispose("SessionController", [&session] { session.Dispose(); });
    objects.OnTick("MobileInputManager", [&input] { input.Tick(); });
    objects.OnInitialize("AppController", [&controller] { controller.Initialize(); });
    objects.OnTick("AppController", [&controller] { controller.Tick(); });
}

} // namespace TuvraClient::Base
