#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "panels/GamePanels.h"
#include "panels/PanelTestSupport.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace TuvraClient::UI;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Battle::UIBattleVisualizer;

namespace {

class GamePanelsBindingTest : public PanelTests::InstallerParts, public ::testing::Test {
protected:
    void SetUp() override {
        installer.InstallBindings();
        BindGamePanels(installer);
    }

    // Resolves `T` and checks it was made hidden on the panel canvas, once.
    template <typename T> void ExpectResolvedOnPanelCanvas() {
        T& made = installer.Resolve<T>();
        EXPECT_EQ(&installer.Resolve<T>(), &made);
        EXPECT_TRUE(made.transform().IsChildOf(installer.PanelCanvas().transform())) << made.TypeName();
        EXPECT_FALSE(made.IsShown()) << made.TypeName();
    }
};

TEST_F(GamePanelsBindingTest, BindsEveryGamePanelWithoutMakingAny) {
    const std::vector<std::string> expected{"LoginPanel",
                                            "PopupMessageService",
                                            "MessagePanel.Factory",
                                            "UIOverlay",
                                            "ProgressVisualizerPanel",
                                            "CraftProgressPanel",
                                            "ChatPanel",
                                            "MapPanel",
                                            "BagPanel",
                                            "MagicPanel",
                                            "AbilsPanel",
                                            "ContainerPanel",
                                            "QuestPanel",
                                            "UIBattleVisualizer",
                                            "BattlePanel"};
    EXPECT_EQ(installer.Bindings(), expected);
    EXPECT_FALSE(installer.IsMade<UIOverlay>());
    EXPECT_FALSE(installer.IsMade<BattlePanel>());
    EXPECT_EQ(scene.Find("UIOverlay"), nullptr);
}

TEST_F(GamePanelsBindingTest, ResolvesEachPanelOnceHiddenOnThePanelCanvas) {
    ExpectResolvedOnPanelCanvas<UIOverlay>();
    ExpectResolvedOnPanelCanvas<ProgressVisualizerPanel>();
    ExpectResolvedOnPanelCanvas<CraftProgressPanel>();
    ExpectResolvedOnPanelCanvas<ChatPanel>();
    ExpectResolvedOnPanelCanvas<MapPanel>();
    ExpectResolvedOnPanelCanvas<BagPanel>();
    ExpectResolvedOnPanelCanvas<MagicPanel>();
    ExpectResolvedOnPanelCanvas<AbilsPanel>();
    ExpectResolvedOnPanelCanvas<ContainerPanel>();
    ExpectResolvedOnPanelCanvas<QuestPanel>();
    ExpectResolvedOnPanelCanvas<UIBattleVisualizer>();
    ExpectResolvedOnPanelCanvas<BattlePanel>();
}

TEST_F(GamePanelsBindingTest, BindingTwiceIsRefused) {
    EXPECT_THROW(BindGamePanels(installer), PanelBindingError);
}

} // namespace
