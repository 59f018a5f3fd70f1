/*
 * Checks the game's panels in two ways. A table lists, for each panel, how to make it and which
 * control should sit at which path, and one parameterised test runs the same shell check over
 * every entry. The remaining tests take single panels and drive them through their interfaces,
 * then read the result from the concrete panel's public controls. Several of them turn on the
 * difference between an object's own switch and its being visible under its parents.
 */
#include "PanelControls.h"
#include "PanelTestSupport.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/components/UISwitch.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/map/MapViewer.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

using PanelTests::Field;
using PanelTests::MakeWith;
using PanelTests::PanelCase;
using Platform::Scene::GameObject;
using namespace TuvraClient::UI;

namespace {

// One entry per panel: its name, the function that makes it, and pairs of a path and the member
// that should point at the object there. Slashes step down through children, so
// "MapView/Map/Arrow" is Arrow inside Map inside MapView. The last step is the member's own name
// throughout, while steps before it, such as Frame or BagItemsScroll, may be plain holders with no
// member in the list. Moving a control under another parent therefore means changing its path
// here, and a new control is checked only once it has a line.
const PanelCase Panels[] = {
    {"UIOverlay",
     MakeWith<UIOverlay>(),
     {Field("MoveModeSwitch", &UIOverlay::MoveModeSwitch), Field("MinimapButton", &UIOverlay::MinimapButton),
      Field("ChatButton", &UIOverlay::ChatButton), Field("BagButton", &UIOverlay::BagButton),
      Field("AutoMoveButton", &UIOverlay::AutoMoveButton), Field("HealButton", &UIOverlay::HealButton),
      Field("MagicButton", &UIOverlay::MagicButton), Field("AbilsButton", &UIOverlay::AbilsButton),
      Field("ScanButton", &UIOverlay::ScanButton), Field("CompassLabel", &UIOverlay::CompassLabel),
      Field("BuildNumberLabel", &UIOverlay::BuildNumberLabel),
      Field("MinimapFrame/Minimap", &UIOverlay::Minimap), Field("CompassFrame/Compass", &UIOverlay::Compass),
      Field("SettingsButton", &UIOverlay::SettingsButton), Field("SettingsPanel", &UIOverlay::SettingsPanel),
      Field("SettingsPanel/CloseSettingsButton", &UIOverlay::CloseSettingsButton),
      Field("SettingsPanel/ZoomSlider", &UIOverlay::ZoomSlider)}},
    {"ProgressVisualizerPanel",
     MakeWith<ProgressVisualizerPanel>(),
     {Field("Frame/Progress", &ProgressVisualizerPanel::Progress),
      Field("Frame/Title", &ProgressVisualizerPanel::Title)}},
    {"CraftProgressPanel",
     MakeWith<CraftProgressPanel>(),
     {Field("Frame/Progress", &CraftProgressPanel::Progress),
      Field("Frame/Title", &CraftProgressPanel::Title)}},
    {"ChatPanel",
     MakeWith<ChatPanel>(),
     {Field("MessagesScrollRect", &ChatPanel::MessagesScrollRect),
      Field("MessagesScrollRect/MessagesContent", &ChatPanel::MessagesContent),
      Field("UsersPanel", &ChatPanel::UsersPanel), Field("UsersPanel/UsersContent", &ChatPanel::UsersContent),
      Field("SmilesPanel", &ChatPanel::SmilesPanel),
      Field("SmilesPanel/SmileContent", &ChatPanel::SmileContent),
      Field("CloseButton", &ChatPanel::CloseButton), Field("UsersButton", &ChatPanel::UsersButton),
      Field("SmilesButton", &ChatPanel::SmilesButton), Field("SendButton", &ChatPanel::SendButton),
      Field("UsersDropdown", &ChatPanel::UsersDropdown), Field("MessageInput", &ChatPanel::MessageInput)}},
    {"MapPanel",
     MakeWith<MapPanel>(),
     {Field("MapView", &MapPanel::MapView), Field("MapView/Map", &MapPanel::Map),
      Field("MapView/Map/Arrow", &MapPanel::Arrow), Field("MapView/Map/Circle", &MapPanel::Circle),
      Field("CloseButton", &MapPanel::CloseButton), Field("TeleportButton", &MapPanel::TeleportButton),
      Field("TeleportToPanel", &MapPanel::TeleportToPanel),
      Field("TeleportToPanel/TeleportX", &MapPanel::TeleportX),
      Field("TeleportToPanel/TeleportY", &MapPanel::TeleportY),
      Field("TeleportToPanel/TeleportToButton", &MapPanel::TeleportToButton)}},
    {"BagPanel",
     MakeWith<BagPanel>(),
     {Field("MainContentPanel", &BagPanel::MainContentPanel),
      Field("MainContentPanel/PlayerInfoLabel", &BagPanel::PlayerInfoLabel),
      Field("MainContentPanel/TypeDropdown", &BagPanel::TypeDropdown),
      Field("MainContentPanel/BagItemsScroll/BagItemsContent", &BagPanel::BagItemsContent),
      Field("MainContentPanel/ItemPicture", &BagPanel::ItemPicture),
      Field("MainContentPanel/ItemDescription", &BagPanel::ItemDescription),
      Field("MainContentPanel/WearContainer", &BagPanel::WearContainer),
      Field("MainContentPanel/UseItemButton", &BagPanel::UseItemButton),
      Field("MainContentPanel/WearButton", &BagPanel::WearButton),
      Field("MainContentPanel/TakeOffButton", &BagPanel::TakeOffButton),
      Field("MainContentPanel/WearLeftHandButton", &BagPanel::WearLeftHandButton),
      Field("MainContentPanel/CollectedItemsButton", &BagPanel::CollectedItemsButton),
      Field("CloseBagButton", &BagPanel::CloseBagButton),
      Field("CollectedItemsPanel", &BagPanel::CollectedItemsPanel),
      Field("CollectedItemsPanel/CollectedItemsScroll/CollectedItemsContent",
            &BagPanel::CollectedItemsContent),
      Field("CollectedItemsPanel/CollectedItemsCloseButton", &BagPanel::CollectedItemsCloseButton)}},
    {"MagicPanel",
     MakeWith<MagicPanel>(),
     {Field("ContentScroll/Content", &MagicPanel::Content), Field("CloseButton", &MagicPanel::CloseButton),
      Field("MagicButton", &MagicPanel::MagicButton),
      Field("BattleMagicButton", &MagicPanel::BattleMagicButton),
      Field("MagicBookButton", &MagicPanel::MagicBookButton)}},
    {"AbilsPanel",
     MakeWith<AbilsPanel>(),
     {Field("ContentScroll/Content", &AbilsPanel::Content), Field("CloseButton", &AbilsPanel::CloseButton),
      Field("AbilsButton", &AbilsPanel::AbilsButton), Field("KnightButton", &AbilsPanel::KnightButton)}},
    {"ContainerPanel",
     MakeWith<ContainerPanel>(),
     {Field("ItemsScroll/ItemsContent", &ContainerPanel::ItemsContent),
      Field("CloseButton", &ContainerPanel::CloseButton)}},
    {"QuestPanel",
     MakeWith<QuestPanel>(),
     {Field("AnswersScroll/AnswersContent", &QuestPanel::AnswersContent),
      Field("Picture", &QuestPanel::Picture), Field("Description", &QuestPanel::Description)}},
};

// Each table entry runs as a test of its own with a fresh fixture, so no panel shares a canvas
// with another entry's.
class GamePanelShellTest : public PanelTests::PanelFixture, public ::testing::TestWithParam<PanelCase> {};

TEST_P(GamePanelShellTest, StartsHiddenSwitchesWithShowAndHoldsItsControls) {
    // All checks live in the shared helper; this test only supplies the entry and the canvas
    // object to build the panel on.
    PanelTests::ExpectShellOf(GetParam(), canvas.gameObject());
}

// CaseName supplies each test's suffix, so a failure names the entry it belongs to instead of a
// bare index. GoogleTest needs these suffixes to be unique and made of letters, digits and
// underscores, which holds for any panel name added to the table too.
INSTANTIATE_TEST_SUITE_P(GamePanels, GamePanelShellTest, ::testing::ValuesIn(Panels), PanelTests::CaseName);

class GamePanelInterfaceTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    // The parent under which each test creates its panel.
    GameObject& Panels() { return canvas.gameObject(); }
};

TEST_F(GamePanelInterfaceTest, OverlayShowsHealAndBuildLineOnlyWhenAllowed) {
    UIOverlay& overlay = UIOverlay::Create(Panels());
    // The permissions are given through the interface, while the checks look at the concrete
    // overlay's controls.
    IUIOverlay& controls = overlay;
    // Panels start hidden, and nothing under a hidden parent is active in the hierarchy. Without
    // this call the two checks below would pass for the wrong reason and the later positive ones
    // would fail.
    overlay.Show(true);
    // Neither control is allowed until something asks for it.
    EXPECT_FALSE(overlay.HealButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(overlay.BuildNumberLabel->gameObject().ActiveInHierarchy());

    controls.AllowHeal(true);
    controls.AllowBuildInfo(true);
    EXPECT_TRUE(overlay.HealButton->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(overlay.BuildNumberLabel->gameObject().ActiveInHierarchy());

    // Taking healing back must leave the build line alone, which shows that the two permissions
    // are kept apart.
    controls.AllowHeal(false);
    EXPECT_FALSE(overlay.HealButton->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(overlay.BuildNumberLabel->gameObject().ActiveInHierarchy());
}

TEST_F(GamePanelInterfaceTest, OverlayWritesTheGroundPositionAndChunkOnTheBuildLine) {
    UIOverlay& overlay = UIOverlay::Create(Panels());
    // Supplies the first part of the line, ahead of the coordinates.
    overlay.SetAppVersion("1.4.2");
    // Of the position (12.5, 100, -3) the line takes 12.5 as x and -3 as y, and the 100 appears
    // nowhere. The chunk pair follows in square brackets as [4 -7]. Whole numbers are written
    // without a decimal part, so -3.0 becomes -3.
    static_cast<IUIOverlay&>(overlay).UpdateCoordinates({12.5f, 100.0f, -3.0f}, {4, -7});
    // The second number is the ground plane's second axis (z), not the height.
    // Before the day and night clock has read the Moscow time, the line shows the clock's zero.
    EXPECT_EQ(overlay.BuildNumberLabel->Text(), "1.4.2 x: 12.5 y: -3 [4 -7] time: 01.01.0001 00:00:00");
}

TEST_F(GamePanelInterfaceTest, ScanPanelTakesTitleAndDuration) {
    ProgressVisualizerPanel& panel = ProgressVisualizerPanel::Create(Panels());
    // A negative time marks a panel that has not been given a duration yet, as distinct from any
    // real one.
    EXPECT_LT(panel.Time(), 0.0f);
    IProgressVisualizer& scan = panel;
    scan.SetTitle("ИДЕТ\nПОИСК");
    // Sets only the duration. No frame runs after it, so the bar must still be empty in the last
    // check.
    scan.SetTime(4.0f);
    EXPECT_EQ(panel.Title->Text(), "ИДЕТ\nПОИСК");
    EXPECT_FLOAT_EQ(panel.Time(), 4.0f);
    EXPECT_FLOAT_EQ(panel.Progress->FillAmount(), 0.0f);
}

TEST_F(GamePanelInterfaceTest, MapPanelKeepsTeleportRightsAndSwitchesTheCoordinateBox) {
    MapPanel& panel = MapPanel::Create(Panels());
    IMapPanel& map = panel;
    // Shown first, so that the box being inactive below is due to its own switch and not to a
    // hidden panel.
    panel.Show(true);
    // Both the right to teleport and the coordinate box start switched off.
    EXPECT_FALSE(panel.IsTeleportAllowed());
    EXPECT_FALSE(panel.TeleportToPanel->ActiveInHierarchy());

    // The right and the box are separate settings: allowing teleport is a flag read back through
    // IsTeleportAllowed, while the second call switches the box object itself.
    map.AllowTeleport(true);
    map.ShowTeleportToPanel(true);
    EXPECT_TRUE(panel.IsTeleportAllowed());
    EXPECT_TRUE(panel.TeleportToPanel->ActiveInHierarchy());
    // Hiding the panel hides the box with it; the box's own switch stays.
    panel.Show(false);
    EXPECT_FALSE(panel.TeleportToPanel->ActiveInHierarchy());
    // The box's own switch outlives the hiding, so showing the panel again would bring the box
    // back without another call.
    EXPECT_TRUE(panel.TeleportToPanel->ActiveSelf());

    // The panel is still hidden here, and both settings must change all the same.
    map.AllowTeleport(false);
    map.ShowTeleportToPanel(false);
    EXPECT_FALSE(panel.IsTeleportAllowed());
    // Asks for the box's own switch because the hidden panel already makes it inactive in the
    // hierarchy; that check would pass even if the call had done nothing.
    EXPECT_FALSE(panel.TeleportToPanel->ActiveSelf());
}

} // namespace
