/*
 * Passes the bag panel its collaborators in one Construct call, drawing on bindings that earlier
 * installers have filled.
 */
#include "app/BagInstaller.h"

#include "app/ClientBindings.h"
#include "app/GameplaySettingsInstaller.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"

namespace TuvraClient::Base {

void BagInstaller::Install(ClientBindings& bindings, UI::UIInstaller& panels,
                           Platform::Scene::AsyncProvider& async, Services::IAppLogger& logger,
                           const Gameplay::GameplaySettingsInstaller& settings) {
    // Session and Fsm are pointers dereferenced here, so both must be set before this runs; the
    // picture providers come from the same bindings, while the collected-item settings come from
    // the gameplay settings installer.
    panels.Resolve<UI::BagPanel>().Construct({.Session = *bindings.Session,
                                              .Async = async,
                                              .Resources = bindings.Pictures.Resources,
                                              .Gifs = bindings.Pictures.Gifs,
                                              .CollectedItems = settings.BagPanelConfig,
                                              .ApplicationFsm = *bindings.Fsm,
                                              .Logger = logger});
}

} // namespace TuvraClient::Base
