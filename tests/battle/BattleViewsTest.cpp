/*
 * Checks how the battle views are built, before any battle data reaches them: which object lies at
 * which path, which member points to it, and what is visible at the start. For BattlePanel the
 * expected controls are gathered into a PanelCase, with rows generated per fighter and body part,
 * and handed to the shared shell check. The selector and the field are created directly and
 * searched by path. Paths and members are compared by object identity, so renaming a child or
 * swapping two members of one type shows up here.
 */
#include "battle/BattlePanel.h"
#include "battle/TurnTargetSelector.h"
#include "battle/UIBattleVisualizer.h"
#include "panels/PanelControls.h"
#include "panels/PanelTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using PanelTests::ControlCase;
using PanelTests::Element;
using PanelTests::Field;
using Platform::Scene::GameObject;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Battle::TurnTargetSelector;
using TuvraClient::Battle::UIBattleVisualizer;

namespace {

// Builds the expected rows for fighter i. The index goes into the path unchanged, while body parts
// are named from one: fighter 0, part 0 gives "PlayerStatsPanel0/BodyParts/1".
std::vector<ControlCase> FighterControls(std::size_t i) {
    const std::string stats = "PlayerStatsPanel" + std::to_string(i) + "/";
    // The prefix ends in a slash for the child paths, so the first row cuts off that last
    // character to name the stats panel itself.
    std::vector<ControlCase> controls{
        Element(stats.substr(0, stats.size() - 1), &BattlePanel::PlayerStatsPanel, i),
        Element(stats + "Picture", &BattlePanel::Picture, i),
        Element(stats + "LHandPic", &BattlePanel::LHandPic, i),
        Element(stats + "RHandPic", &BattlePanel::RHandPic, i),
        Element(stats + "Username", &BattlePanel::Username, i),
        Element(stats + "Health", &BattlePanel::Health, i),
        Element(stats + "Mana", &BattlePanel::Mana, i),
        Element(stats + "HealthLabel", &BattlePanel::HealthLabel, i),
        Element(stats + "ManaLabel", &BattlePanel::ManaLabel, i),
        Element(stats + "PlayerInfoButton", &BattlePanel::PlayerInfoButton, i)};
    // Body parts sit two levels deep, in Parts inside BodyParts[i], so they get a handwritten
    // check instead of the Element helper used for plain arrays of members.
    for (std::size_t part = 0; part < TurnTargetSelector::BodyPartCount; ++part) {
        // The lambda captures i and part by value because it runs after this loop and this
        // function have ended; references would dangle.
        controls.push_back(
            {stats + "BodyParts/" + std::to_string(part + 1),
             [i, part](const TuvraClient::UI::Components::PanelComponent& panel, const GameObject& object) {
                 // The cast needs the panel under test to be a BattlePanel, so these rows belong
                 // only in a case that makes one, as BattlePanelCase does.
                 const auto* expected = static_cast<const BattlePanel&>(panel).BodyParts[i].Parts[part];
                 // Without the null test, an unset member and an object lacking an Image would
                 // compare equal and the row would pass.
                 return expected != nullptr && object.GetComponent<Platform::UI::Image>() == expected;
             }});
    }
    return controls;
}

// Paths are relative to the panel and follow the object tree, not the owner of the member:
// ClosePartSelectorButton is a BattlePanel member although its object lies under
// TurnTargetSelector. A new control needs a row here to be covered.
PanelTests::PanelCase BattlePanelCase() {
    PanelTests::PanelCase shell{
        "BattlePanel",
        PanelTests::MakeWith<BattlePanel>(),
        {Field("BlockingOverlay", &BattlePanel::BlockingOverlay),
         Field("CompletePanel", &BattlePanel::CompletePanel),
         Field("CompletePanel/CompleteLogScrollRect/CompleteLog", &BattlePanel::CompleteLog),
         Field("CompletePanel/CompletePanelCloseButton", &BattlePanel::CompletePanelCloseButton),
         Field("CompletePanel/CompleteMessage", &BattlePanel::CompleteMessage),
         Field("CompletePanel/CompleteLogScrollRect", &BattlePanel::CompleteLogScrollRect),
         Field("LogScrollRect", &BattlePanel::LogScrollRect),
         Field("LogScrollRect/LogText", &BattlePanel::LogText),
         Field("RoundInfo", &BattlePanel::RoundInfo),
         Field("PartSelectorButton", &BattlePanel::PartSelectorButton),
         Field("TurnTargetSelector/ClosePartSelectorButton", &BattlePanel::ClosePartSelectorButton),
         Field("AcceptTurnButton", &BattlePanel::AcceptTurnButton),
         Field("BagButton", &BattlePanel::BagButton),
         Field("MagicButton", &BattlePanel::MagicButton),
         Field("AbilsButton", &BattlePanel::AbilsButton),
         Field("CapitulateButton", &BattlePanel::CapitulateButton),
         Field("TurnTargetSelector", &BattlePanel::TurnTargetSelector),
         Field("TacticSelectorPanel", &BattlePanel::TacticSelectorPanel),
         Field("TacticSelectorPanel/TacticStandardButton", &BattlePanel::TacticStandardButton),
         Field("TacticSelectorPanel/TacticDefenceButton", &BattlePanel::TacticDefenceButton),
         Field("TacticSelectorPanel/TacticAttackButton", &BattlePanel::TacticAttackButton),
         Field("TacticSelectorPanel/TacticAgressiveButton", &BattlePanel::TacticAgressiveButton),
         Field("PlayerInfoPanel", &BattlePanel::PlayerInfoPanel),
         Field("PlayerInfoPanel/PlayerInfoText", &BattlePanel::PlayerInfoText)}};
    // The loop follows FighterCount, so a change in the number of fighters needs no edit here, as
    // long as the child names keep their numbering from zero.
    for (std::size_t i = 0; i < BattlePanel::FighterCount; ++i) {
        const std::vector<ControlCase> fighter = FighterControls(i);
        shell.Controls.insert(shell.Controls.end(), fighter.begin(), fighter.end());
    }
    return shell;
}

class BattleViewsTest : public PanelTests::PanelFixture, public ::testing::Test {};

TEST_F(BattleViewsTest, BattlePanelStartsHiddenSwitchesWithShowAndHoldsItsControls) {
    PanelTests::ExpectShellOf(BattlePanelCase(), canvas.gameObject());
}

TEST_F(BattleViewsTest, BattlePanelPopupsStartHidden) {
    BattlePanel& panel = BattlePanel::Create(canvas.gameObject());
    // The panel itself starts hidden, so it is shown first; otherwise the popups would be out of
    // sight whatever their own state.
    panel.Show(true);
    EXPECT_FALSE(panel.TurnTargetSelector->IsShown());
    EXPECT_FALSE(panel.TacticSelectorPanel->gameObject().ActiveSelf());
    EXPECT_FALSE(panel.BlockingOverlay->ActiveSelf());
    EXPECT_FALSE(panel.CompletePanel->ActiveSelf());
    EXPECT_FALSE(panel.PlayerInfoPanel->gameObject().ActiveSelf());
    // Acts as the counterpart to the checks above: an ordinary button is active through its whole
    // chain of parents, so the popups are hidden by their own flags and not by the panel.
    EXPECT_TRUE(panel.AcceptTurnButton->gameObject().ActiveInHierarchy());
}

TEST_F(BattleViewsTest, TurnTargetSelectorHoldsFiveTogglesPerColumnInPartOrder) {
    TurnTargetSelector& selector = TurnTargetSelector::Create(canvas.gameObject(), {0.0f, 0.0f});
    EXPECT_FALSE(selector.IsShown());
    selector.Show(true);
    EXPECT_TRUE(selector.IsShown());
    // Pointers to the member arrays pair each column's object name with its toggles and avoid
    // copying the arrays.
    const std::vector<std::pair<std::string, const TurnTargetSelector::PartToggles*>> columns{
        {"LeftHandTargets", &selector.LeftHandTargets},
        {"RightHandTargets", &selector.RightHandTargets},
        {"LeftHandBlock", &selector.LeftHandBlock},
        {"RightHandBlock", &selector.RightHandBlock}};
    for (const auto& [name, toggles] : columns) {
        for (std::size_t i = 0; i < toggles->size(); ++i) {
            // Child names count from one and the array from zero, so LeftHandTargets[0] must be
            // the toggle at "LeftHandTargets/1". A column built in another order would attach a
            // press to the wrong body part.
            const std::string path = name + "/" + std::to_string(i + 1);
            const Platform::Scene::Transform* found = selector.transform().Find(path);
            // Stops the test on a missing child, because the next line dereferences the result.
            ASSERT_NE(found, nullptr) << path;
            EXPECT_EQ(found->gameObject().GetComponent<Platform::UI::Toggle>(), (*toggles)[i]) << path;
        }
    }
}

TEST_F(BattleViewsTest, BattleFieldStartsHiddenAndScrollsItsGridBothWays) {
    UIBattleVisualizer& view = UIBattleVisualizer::Create(canvas.gameObject());
    // Show is called through the interface while the results are read from the concrete view,
    // which proves that the two reach the same object.
    TuvraClient::Battle::IBattleVisualizer& field = view;
    EXPECT_EQ(view.gameObject().Name(), "UIBattleVisualizer");
    EXPECT_FALSE(view.IsShown());
    field.Show(true);
    EXPECT_TRUE(view.gameObject().ActiveInHierarchy());
    field.Show(false);
    EXPECT_FALSE(view.IsShown());

    // The field is hidden again by now, so these lookups must also find children of an inactive
    // object.
    const Platform::Scene::Transform* scroll = view.transform().Find("GridScrollRect");
    const Platform::Scene::Transform* content = view.transform().Find("GridScrollRect/GridContent");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(scroll->gameObject().GetComponent<Platform::UI::ScrollRect>(), view.GridScrollRect);
    EXPECT_EQ(Platform::UI::RectTransform::Of(content->gameObject()), view.GridContent);
    // The scroll rect must move the very rectangle that the cells are placed in; with another one
    // as content, the grid would stay still.
    EXPECT_EQ(view.GridScrollRect->Content(), view.GridContent);
    EXPECT_TRUE(view.GridScrollRect->Horizontal());
    EXPECT_TRUE(view.GridScrollRect->Vertical());
}

} // namespace
