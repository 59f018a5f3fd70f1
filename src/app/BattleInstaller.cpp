/*
 * Builds one battle controller in the game scene, then connects the battle panel and one field
 * view to it. The controller comes first because both views take a reference to it. The field view
 * is either the one in the world, completed through a callback, or the flat one, completed here.
 */
#include "app/BattleInstaller.h"

#include "app/ClientBindings.h"
#include "app/GameScene.h"
#include "battle/BattleController.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "core/config/AppConfig.h"
#include "core/controller/AppController.h"
#include "core/fsm/AppStates.h"
#include "panels/UIInstaller.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "resources/PictureAddress.h"

namespace TuvraClient::Base {
namespace {

// Fighter pictures named by a path lie on the game's web site; weapon pictures in its upload folder,
// where this deployment's resource server keeps them.
Battle::BattlePanel::PictureSites SitesOf(const AppConfig& config) {
    // The slash is added here, so a site base of S gives S/ for fighter pictures and S/upload/ for
    // weapon pictures.
    const std::string site = Services::PictureAddress(config.SiteAddress).SiteBase() + "/";
    return {.SiteAddress = site, .UploadAddress = site + "upload/"};
}

void ConstructPanel(const BattleInstaller::Dependencies& dependencies, Battle::BattleController& controller) {
    ClientBindings& bindings = dependencies.Bindings;
    AppFSM::AppStates& states = *bindings.States;
    // Lets the LocalPlayerUid callback capture the application controller itself, which must
    // outlive the callback's use; the uid is looked up on each call, not fixed at install time.
    AppController& appController = *bindings.Controller;
    dependencies.Panels.Resolve<Battle::BattlePanel>().Construct(
        {.Controller = controller,
         .MagicPanel = dependencies.Panels.Resolve<UI::MagicPanel>(),
         .ApplicationFsm = *bindings.Fsm,
         .BagState = states.Bag,
         .MagicState = states.Magic,
         .AbilsState = states.Abils,
         .GameplayState = states.Gameplay,
         .AsyncProvider = dependencies.Async,
         .Input = bindings.Input,
         .ResourceProvider = bindings.Pictures.Resources,
         .GifProvider = bindings.Pictures.Gifs,
         .LocalPlayerUid = [&appController] { return appController.PlayerUid(); },
         .Sites = SitesOf(dependencies.Config),
         .AbilsPanel = &dependencies.Panels.Resolve<UI::AbilsPanel>()});
}

// The field the launcher's choice bound (see BindGamePanels): the one in the world, or the flat one.
void ConstructFieldView(const BattleInstaller::Dependencies& dependencies,
                        Battle::BattleController& controller) {
    // Both conditions matter: the view must have been made, and the callback must be set, since
    // calling an empty std::function throws. If either fails, the flat field is resolved and
    // constructed instead.
    if (dependencies.Panels.IsMade<WorldSpaceBattle::WorldSpaceBattleVisualizer>() &&
        dependencies.WorldField) {
        dependencies.WorldField(controller);
        return;
    }
    auto& field = dependencies.Panels.Resolve<Battle::UIBattleVisualizer>();
    // The palette is applied before Construct connects the field to the controller.
    field.Dress(dependencies.Palette);
    field.Construct(dependencies.Logger, controller);
}

} // namespace

Battle::BattleController& BattleInstaller::Install(const Dependencies& dependencies) {
    ClientBindings& bindings = dependencies.Bindings;
    auto& controller = dependencies.Scene.Make<Battle::BattleController>(
        Battle::BattleController::Dependencies{.Session = *bindings.Session,
                                               .MagicPanel = dependencies.Panels.Resolve<UI::MagicPanel>(),
                                               .ApplicationFsm = *bindings.Fsm,
                                               .BattleState = bindings.States->Battle,
                                               .DisableBattle = dependencies.Config.DisableBattle,
                                               .AbilsPanel = &dependencies.Panels.Resolve<UI::AbilsPanel>()});
    ConstructPanel(dependencies, controller);
    ConstructFieldView(dependencies, controller);
    // Set only after the panel and field view are constructed, so during those steps the
    // controller reaches them as an argument, not through the bindings.
    bindings.Battle = &controller;
    return controller;
}

} // namespace TuvraClient::Base
