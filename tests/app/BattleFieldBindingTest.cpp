/*
 * Builds the client's scene through the real installer and checks which battle view the battle
 * type selects. The fixture keeps the bindings, the tests take the view from the state table, and
 * changes of state then show and hide it. No frame is run, so what is checked right after
 * ChangeState has to happen inside that call.
 */
#include "app/AppInstaller.h"
#include "app/ClientBindings.h"
#include "app/GamePanels.h"
#include "app/GameScene.h"
#include "battle/UIBattleVisualizer.h"
#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "core/config/AppConfig.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/PanelTable.h"
#include "core/log/AppLogger.h"
#include "panels/PanelTestSupport.h"
#include "panels/UIInstaller.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>

namespace {

using TuvraClient::Base::AppConfig;
using TuvraClient::Battle::UIBattleVisualizer;
using TuvraClient::WorldSpaceBattle::WorldSpaceBattleVisualizer;

// The whole game scene as the client composes it, for one battle view choice.
class BattleFieldBinding {
public:
    // The settings are filled in before InstallBindings runs, since the battle type decides there
    // which view goes into the table. The host is a loopback address, so the scene has no outside
    // server to talk to.
    explicit BattleFieldBinding(int battleType) {
        config.Host = "ws://127.0.0.1:9/";
        config.Key = "k";
        TuvraClient::Base::ClientServices services{config, logger, settings, credentials};
        services.Resources = &resources;
        services.BattleType = battleType;
        bindings = &TuvraClient::Base::AppInstaller::InstallBindings(scene, services);
    }

    // The panel of the battle field's row of the state table.
    TuvraClient::Base::AppFSM::IPanel* FieldRow() const {
        // The first entry with the name wins; without one the result is null, which the
        // dynamic_cast in the tests passes on as null.
        for (const auto& entry : bindings->PanelTable->Entries()) {
            if (entry.Name == TuvraClient::Base::BattleFieldViewName) {
                return entry.Panel;
            }
        }
        return nullptr;
    }

    AppConfig config;
    TuvraClient::Services::AppLogger logger;
    PanelTests::MemorySettingsStore settings;
    PanelTests::MemoryCredentialStore credentials;
    Platform::Storage::ResourceLocator resources{
        Platform::Storage::ResourceLocator::FindAssetsFolder(TUVRA_BIN_DIR).value_or(""),
        Platform::Storage::ResourceLocator::FindGeneratedFolder(TUVRA_BIN_DIR).value_or("")};
    // Declared after the services it is built from, so it is destroyed before them.
    TuvraClient::Base::GameScene scene;
    // Not owned: it points at what InstallBindings returned by reference.
    TuvraClient::Base::ClientBindings* bindings = nullptr;
};

TEST(BattleFieldBinding, BattleTypeZeroShowsTheFlatFieldOnTheBattleScreen) {
    BattleFieldBinding game(0);
    TuvraClient::UI::UIInstaller& panels = *game.bindings->Panels;
    // Null for a missing row as well as for a view of the other kind, so one assertion covers
    // both.
    auto* flat = dynamic_cast<UIBattleVisualizer*>(game.FieldRow());
    ASSERT_NE(flat, nullptr);
    // The table and the installer must share one instance, or the states would switch a different
    // panel from the one other code resolves.
    EXPECT_EQ(flat, &panels.Resolve<UIBattleVisualizer>());
    // The view not chosen must be absent altogether: neither made by the installer nor present as
    // an object in the scene.
    EXPECT_FALSE(panels.IsMade<WorldSpaceBattleVisualizer>());
    EXPECT_EQ(game.scene.World().Find("WorldSpaceBattleVisualizer"), nullptr);

    game.bindings->Fsm->ChangeState(game.bindings->States->Battle);
    EXPECT_TRUE(flat->IsShown());
    game.bindings->Fsm->ChangeState(game.bindings->States->Gameplay);
    EXPECT_FALSE(flat->IsShown());
}

// The field in the world is the battle state's own view: shown with it, it draws through its own
// camera, and leaving the battle gives the world's camera back.
TEST(BattleFieldBinding, BattleTypeOneShowsTheFieldInTheWorldThroughItsCamera) {
    BattleFieldBinding game(1);
    TuvraClient::UI::UIInstaller& panels = *game.bindings->Panels;
    auto* field = dynamic_cast<WorldSpaceBattleVisualizer*>(game.FieldRow());
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(panels.IsMade<UIBattleVisualizer>()) << "the flat field is never made";
    EXPECT_FALSE(field->IsShown());
    EXPECT_LT(field->transform().Position().y, -500.0f) << "far below the world's ground";
    // Remembered before the battle starts, because the last check compares against this very
    // camera.
    const Platform::Scene::Camera* worldCamera = Platform::Scene::Camera::Main(game.scene.World());
    ASSERT_NE(worldCamera, nullptr);

    game.bindings->Fsm->ChangeState(game.bindings->States->Battle);
    EXPECT_TRUE(field->IsShown());
    // Compares addresses: the main camera has to be the field's own, not one with equal settings.
    EXPECT_EQ(Platform::Scene::Camera::Main(game.scene.World()), &field->BattleCamera().View());
    game.bindings->Fsm->ChangeState(game.bindings->States->Gameplay);
    EXPECT_FALSE(field->IsShown());
    EXPECT_EQ(Platform::Scene::Camera::Main(game.scene.World()), worldCamera);
}

} // namespace
