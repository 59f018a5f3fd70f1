/*
 * Checks how the game panels are registered with the UI installer and made on demand. SetUp runs
 * both binding steps, so a test starts with names registered but nothing from the game panels
 * resolved yet. Resolving a type makes its panel hidden on its canvas and returns the same object
 * afterwards. MakePanelTable makes the panels in one go, and the order in which it does so decides
 * what is drawn over what. Tests about that order must therefore not resolve a panel beforehand.
 */
#include "app/GamePanels.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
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

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace TuvraClient::UI;
using TuvraClient::Base::BindGamePanels;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Battle::UIBattleVisualizer;

namespace {

class GamePanelsBindingTest : public PanelTests::InstallerParts, public ::testing::Test {
protected:
    void SetUp() override {
        // The installer's own bindings come first and the game panels are added to them; the
        // expected list below depends on this order.
        installer.InstallBindings();
        BindGamePanels(installer);
    }

    // Resolves `T` and checks it was made hidden on `canvas` (the panel canvas unless named), once.
    template <typename T> void ExpectResolvedOnPanelCanvas(const Platform::UI::Canvas* canvas = nullptr) {
        // The first call makes the object and the second must return the same address; a second
        // instance would split the panel's state between two objects.
        T& made = installer.Resolve<T>();
        EXPECT_EQ(&installer.Resolve<T>(), &made);
        // A null canvas means the panel canvas, so only a type placed elsewhere, such as
        // UIOverlay, has to name one.
        const Platform::UI::Canvas& on = canvas != nullptr ? *canvas : installer.PanelCanvas();
        EXPECT_TRUE(made.transform().IsChildOf(on.transform())) << made.TypeName();
        EXPECT_FALSE(made.IsShown()) << made.TypeName();
    }
};

TEST_F(GamePanelsBindingTest, BindsEveryGamePanelWithoutMakingAny) {
    // Vectors compare element by element, so both the names and their order are fixed; a new
    // binding must be entered at its own position.
    const std::vector<std::string> expected{"LoginPanel",
                                            "PopupMessageService",
                                            "MessagePanel.Factory",
                                            "ChatPanel",
                                            "MapPanel",
                                            "UIOverlay",
                                            "BagPanel",
                                            "MagicPanel",
                                            "AbilsPanel",
                                            "BattlePanel",
                                            "ContainerPanel",
                                            "QuestPanel",
                                            "ProgressVisualizerPanel",
                                            "CraftProgressPanel",
                                            "ActionSelector",
                                            "UIBattleVisualizer",
                                            "BattleFieldView"};
    EXPECT_EQ(installer.Bindings(), expected);
    // Being bound is not being made: the installer must report no instance, and the scene must
    // hold no object of that name either.
    EXPECT_FALSE(installer.IsMade<UIOverlay>());
    EXPECT_FALSE(installer.IsMade<BattlePanel>());
    EXPECT_EQ(scene.Find("UIOverlay"), nullptr);
}

TEST_F(GamePanelsBindingTest, ResolvesEachPanelOnceHiddenOnThePanelCanvas) {
    // The overlay lies on the head-up display's canvas, under the panels.
    ExpectResolvedOnPanelCanvas<UIOverlay>(&installer.HudCanvas());
    // The canvas with the lower sort order is drawn underneath, which keeps the overlay below the
    // panels.
    EXPECT_LT(installer.HudCanvas().SortOrder(), installer.PanelCanvas().SortOrder());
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

// The table's rows follow the game panels' order, each over its own panel, and the battle field,
// a backdrop, is made first so that every panel (the battle panel above all) is drawn over it.
TEST_F(GamePanelsBindingTest, TheTableHasOneRowPerGamePanelOverTheMadePanel) {
    // This must be the first call that makes panels here. A Resolve before it would put that panel
    // on the canvas early and shift the sibling indexes checked at the end.
    const auto table = TuvraClient::Base::MakePanelTable(installer);
    const auto panels = TuvraClient::Base::GamePanels();
    // Guards the loop, which uses one row number to index both lists.
    ASSERT_EQ(table.Entries().size(), panels.size());
    for (std::size_t row = 0; row < panels.size(); ++row) {
        EXPECT_EQ(table.Entries()[row].Name, panels[row].Name);
        // Compares addresses: the row must point at the instance the installer hands out, not at
        // another panel of the same type.
        EXPECT_EQ(table.Entries()[row].Panel, &panels[row].Resolve(installer)) << panels[row].Name;
    }
    // Siblings are drawn in index order, so index 0 puts the field behind everything else on its
    // canvas.
    EXPECT_EQ(installer.Resolve<UIBattleVisualizer>().transform().SiblingIndex(), 0u);
    EXPECT_GT(installer.Resolve<BattlePanel>().transform().SiblingIndex(),
              installer.Resolve<UIBattleVisualizer>().transform().SiblingIndex());
}

TEST_F(GamePanelsBindingTest, BindingTwiceIsRefused) {
    // SetUp has already bound the panels, so this single call is the second one.
    EXPECT_THROW(BindGamePanels(installer), PanelBindingError);
}

} // namespace
