// The battle side serves the abilities panel as it serves the magic panel: an ability that needs a
// cell, an enemy or a tactic takes it from the battle screen, and one that lifts the turn's limits
// lifts them on the selector.
#include "BattleTestSupport.h"
#include "battle/BattleController.h"
#include "battle/BattlePanel.h"
#include "battle/TurnTargetSelector.h"
#include "network/requests/MagicRequests.h"
#include "panels/magic/AbilsPanel.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace BattleTests {
namespace {

using TuvraClient::Battle::BattleController;
using TuvraClient::Battle::BattlePanel;
using TuvraClient::Network::Requests::CastRequestTactic;
using TuvraClient::Network::Requests::CastToCellRequest;
using TuvraClient::Network::Requests::CastToEnemyRequest;
using TuvraClient::UI::AbilsPanel;

// One abilities panel is wired into both the controller and the battle panel, so a cast made on it
// can be followed to a sent request or to the turn selector.
class AbilitiesInBattleTest : public BattleFixture {
protected:
    AbilitiesInBattleTest() {
        Abils.Construct(Fsm, *Net.Session);
        Panel.Construct({.Controller = Controller,
                         .MagicPanel = Magic,
                         .ApplicationFsm = Fsm,
                         .BagState = Bag,
                         .MagicState = MagicState,
                         .AbilsState = AbilsState,
                         .GameplayState = Gameplay,
                         .AsyncProvider = Async,
                         .LocalPlayerUid = [] { return std::string("u1"); },
                         .Sites = {},
                         .AbilsPanel = &Abils});
        Panel.Show(true);
        // Puts the session into battle b1 with the local player u1 and one opponent, u2, whose id
        // the enemy cast below expects back.
        Net.Receive(
            R"({"cmd":"battle_init","bid":"b1","round":1,"timer":30,"type":1,"unbs":[)"
            R"({"id":"u1","nk":"Alfred","sd":0,"hp":30,"mhp":40},{"id":"u2","nk":"Robber","sd":1,"hp":10,"mhp":40}]})");
        // Drops whatever the setup sent, so the request counts in the tests start from zero.
        Net.ClearSent();
    }

    // Must stay above Controller: members are built in declaration order, and Controller's
    // initializer takes the address of the object this reference is bound to.
    AbilsPanel& Abils = AbilsPanel::Create(canvas.gameObject());
    BattleController Controller{{*Net.Session, Magic, Fsm, Battle, false, &Abils}};
    BattlePanel& Panel = BattlePanel::Create(canvas.gameObject());
    RecordingState MagicState;
    RecordingState AbilsState;
    RecordingState Gameplay;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
};

TEST_F(AbilitiesInBattleTest, AnAbilityAimedAtACellOrAnEnemyTakesTheNextTapOnTheField) {
    Abils.Cast("a4", "10004");
    // With a cell ability pending, Move becomes a cast: the cell {3, 1} goes out as the texts "3"
    // and "1" beside the ability's id.
    Controller.Move({3, 1});
    const auto cells = TakeSent<CastToCellRequest>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].cid, "a4");
    EXPECT_EQ(cells[0].x, "3");
    EXPECT_EQ(cells[0].y, "1");

    // No answer to a4 has arrived by now, and the tap on u2 must still yield exactly one enemy
    // cast, carrying k18.
    Abils.Cast("k18", "10018");
    TuvraClient::Network::Responses::Player robber;
    robber.id = "u2";
    Controller.SelectPlayer(robber);
    const auto enemies = TakeSent<CastToEnemyRequest>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].cid, "k18");
    EXPECT_EQ(enemies[0].toid, "u2");
}

// A fighter covers its cell on the field, so a tap on it aims a cell spell at that cell.
TEST_F(AbilitiesInBattleTest, ATapOnAFighterAimsAPendingCellSpellAtItsCell) {
    Abils.Cast("a4", "10004");
    TuvraClient::Network::Responses::Player robber;
    robber.id = "u2";
    // The cell comes from the fighter's own x and y, so {4, 2} must reappear as "4" and "2" in the
    // cast.
    robber.x = 4;
    robber.y = 2;
    Controller.SelectPlayer(robber);
    const auto cells = TakeSent<CastToCellRequest>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].x, "4");
    EXPECT_EQ(cells[0].y, "2");
    // Feeding the spell does not use up the tap: the fighter becomes the selected opponent as
    // well.
    EXPECT_EQ(Controller.SelectedPlayerId(), "u2");
}

TEST_F(AbilitiesInBattleTest, ATacticAbilityOpensTheTacticChoiceAndALimitAbilityLiftsTheLimits) {
    Abils.Cast("a23", "10023");
    ASSERT_TRUE(Panel.TacticSelectorPanel->gameObject().ActiveSelf());
    // Raises the click event itself, without a pointer press, so the button's place on the canvas
    // plays no part.
    Panel.TacticAttackButton->OnClick.Raise();
    const auto tactics = TakeSent<CastRequestTactic>();
    ASSERT_EQ(tactics.size(), 1u);
    EXPECT_EQ(tactics[0].cid, "a23");
    EXPECT_EQ(tactics[0].tactic, 2);

    // The limit is shown to be in force first, so the later check proves a change. The lift is
    // read only after the server's successful cast answer.
    EXPECT_FALSE(Panel.TurnTargetSelector->HitLimitLifted());
    Abils.Cast("a11", "10011");
    Net.Receive(R"({"a":"cast","r":"1"})");
    EXPECT_TRUE(Panel.TurnTargetSelector->HitLimitLifted());
}

} // namespace
} // namespace BattleTests
