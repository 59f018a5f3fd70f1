/*
 * Checks the battle field from server message to player action. ReceiveState feeds a battle state
 * through the session to the controller, and the view rebuilds cells, fighters and obstacles from
 * it. Presses on these pieces then move the marker, select a fighter, send a step or hand a cell
 * to a pending spell. Results are read from the view, the requests on Net, the logger's lines and
 * the selections recorded in Selected. Because a state replaces the pieces, tests look them up
 * again after each message instead of keeping pointers.
 */
#include "battle/UIBattleVisualizer.h"

#include "BattleTestSupport.h"
#include "battle/FieldPiece.h"
#include "battle/UIBattleObstacle.h"
#include "battle/UIBattlePlayer.h"
#include "battle/UIHexGridCell.h"
#include "core/log/IAppLogger.h"
#include "network/requests/BattleRequests.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BattleTests {
namespace {

using Platform::Scene::Vector2;
using TuvraClient::Battle::BattleController;
using TuvraClient::Battle::UIBattleVisualizer;
using TuvraClient::Network::IntPoint;
using TuvraClient::Network::Requests::MoveRequest;

class RecordingLogger final : public TuvraClient::Services::IAppLogger {
public:
    // Copies the text, since a string_view need not stay valid after the call.
    void Log(std::string_view text) override { Lines.emplace_back(text); }
    std::vector<std::string> Lines;
};

class UIBattleVisualizerTest : public BattleFixture {
protected:
    UIBattleVisualizerTest() {
        View.Construct(Logger, Controller);
        View.Show(true);
        // Records selections in order, including those the view makes by itself when a state
        // arrives, so tests must expect or clear these.
        Selections =
            Controller.PlayerSelected.SubscribeScoped([this](const BattleController::Fighter& fighter) {
                Selected.push_back(fighter.id.value_or(""));
            });
    }

    // A 7 x 5 battle with the given fighters (JSON objects) and, unless null, obstacles.
    void ReceiveState(const std::string& fighters, const char* obstacles = nullptr) {
        std::string state =
            R"({"cmd":"battle_update","bid":"b1","fldx":7,"fldy":5,"unbs":[)" + fighters + "]";
        // A null pointer leaves the "obsts" key out, which keeps the previous obstacles, whereas
        // "[]" sends an empty list and removes them.
        if (obstacles != nullptr) {
            state += std::string(R"(,"obsts":)") + obstacles;
        }
        Net.Receive(state + "}");
        // One frame runs after the message so that later presses meet the field as it stands after
        // an update.
        scene.RunFrame(0.1f);
    }

    void PressCell(IntPoint cell) { PressObject(View.CellAt(cell)->gameObject()); }
    // Presses close to the corner of the cell's rectangle, 2 units in and 20 along the other axis,
    // where a piece lying over the middle does not catch the click.
    void PressCellEdge(IntPoint cell) {
        Click(Platform::UI::RectTransform::Of(View.CellAt(cell)->gameObject())->Rect().Min() +
              Vector2(2.0f, 20.0f));
    }
    void PressObject(const Platform::Scene::GameObject& piece) {
        Click(Platform::UI::RectTransform::Of(piece)->Rect().Center());
    }

    RecordingLogger Logger;
    BattleController Controller{{*Net.Session, Magic, Fsm, Battle}};
    UIBattleVisualizer& View = UIBattleVisualizer::Create(canvas.gameObject());
    std::vector<std::string> Selected;
    // Declared last and so destroyed first: the callback, which writes to Selected through this,
    // ends before Selected and Controller do.
    Platform::Event<const BattleController::Fighter&>::Subscription Selections;
};

// These positions must stay inside the 7 x 5 field of ReceiveState, columns 0 to 6 and rows 0 to
// 4, and clear of the cells the tests press as free.
constexpr const char* Own = R"({"id":"u1","sd":0,"x":1,"y":1})";
constexpr const char* Robber = R"({"id":"r1","sd":1,"x":4,"y":2})";
constexpr const char* Wolf = R"({"id":"w1","sd":2,"x":5,"y":3})";

TEST_F(UIBattleVisualizerTest, OddRowsShiftHalfACellAndRowsLieTwoThirdsOfACellApart) {
    // Set before the message, because the cells are placed when it arrives. Rows lie 90 * 2/3 = 60
    // apart, downwards and so negative, and odd rows start 50 to the right: cell (2,1) is at 2 *
    // 100 + 50 = 250, -60.
    View.CellSize = {100.0f, 90.0f};
    Net.Receive(R"({"cmd":"battle_init","bid":"b1","fldx":3,"fldy":2})");

    const std::vector<std::pair<IntPoint, Vector2>> expected{{{0, 0}, {0, 0}},     {{1, 0}, {100, 0}},
                                                             {{2, 0}, {200, 0}},   {{0, 1}, {50, -60}},
                                                             {{1, 1}, {150, -60}}, {{2, 1}, {250, -60}}};
    ASSERT_EQ(View.Cells().size(), expected.size());
    for (const auto& [cell, position] : expected) {
        ASSERT_NE(View.CellAt(cell), nullptr);
        EXPECT_EQ(View.CellAt(cell)->Position(), position) << cell.x << "," << cell.y;
        EXPECT_EQ(View.CellAt(cell)->Point, cell);
    }
    // Width is three cells plus the half-cell shift, 300 + 50; height is one full cell plus one
    // row step, 90 + 60.
    EXPECT_EQ(View.GridContent->Size(), Vector2(350.0f, 150.0f));

    // A field with no columns has no cells even with four rows, and the content shrinks to zero
    // instead of keeping its old size.
    Net.Receive(R"({"cmd":"battle_update","bid":"b1","fldx":0,"fldy":4})");
    EXPECT_TRUE(View.Cells().empty());
    EXPECT_EQ(View.GridContent->Size(), Vector2(0.0f));
}

TEST_F(UIBattleVisualizerTest, EveryStateRebuildsTheFieldFromScratch) {
    ReceiveState(std::string(Own) + "," + Robber, R"([{"x":3,"y":0}])");
    // The same state again must replace the pieces and not add to them: 35 cells, 2 fighters and 1
    // obstacle make 38 both times.
    ReceiveState(std::string(Own) + "," + Robber, R"([{"x":3,"y":0}])");
    std::size_t live = 0;
    for (const auto* child : View.GridContent->Children()) {
        // Skips children already marked as destroyed, which may still be listed under the content.
        live += child->gameObject().IsDestroyed() ? 0 : 1;
    }
    EXPECT_EQ(live, 7u * 5u + 2u + 1u);
}

TEST_F(UIBattleVisualizerTest, TheMarkerFollowsCellPressesAndOnlyItsOwnPressSendsTheStep) {
    ReceiveState(std::string(Own) + "," + Robber, R"([{"x":3,"y":0}])");
    // Forgets earlier requests, so that the later checks see only what the presses send.
    Net.ClearSent();

    PressCell({2, 3});
    ASSERT_NE(View.Marker(), nullptr);
    EXPECT_EQ(TuvraClient::Battle::FieldPiece::Position(View.Marker()->gameObject()),
              View.CellAt({2, 3})->Position());
    // A second press moves the marker to the new cell; choosing a cell sends nothing yet.
    PressCell({5, 1});
    scene.RunFrame(0.1f);
    ASSERT_NE(View.Marker(), nullptr);
    EXPECT_EQ(TuvraClient::Battle::FieldPiece::Position(View.Marker()->gameObject()),
              View.CellAt({5, 1})->Position());
    EXPECT_TRUE(Net.Sent().empty());

    // Pressing the marker confirms the step: it disappears and one request goes out with the cell
    // it stood on, the coordinates being sent as text.
    PressObject(View.Marker()->gameObject());
    EXPECT_EQ(View.Marker(), nullptr);
    const std::vector<MoveRequest> sent = TakeSent<MoveRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x, "5");
    EXPECT_EQ(sent[0].y, "1");
}

TEST_F(UIBattleVisualizerTest, CellsUnderAFighterOrAnObstacleTakeNoMarker) {
    ReceiveState(std::string(Own) + "," + Robber, R"([{"x":3,"y":0}])");
    // A marker is placed on a free cell first, so that the null after the first taken cell means
    // it was removed and not that it was never there.
    PressCell({2, 2});
    ASSERT_NE(View.Marker(), nullptr);
    // Beside the rock and the token, where the press reaches the cell.
    for (IntPoint taken : {IntPoint{3, 0}, IntPoint{1, 1}}) {
        PressCellEdge(taken);
        EXPECT_EQ(View.Marker(), nullptr) << taken.x;
    }
}

TEST_F(UIBattleVisualizerTest, APendingCellSpellTakesTheMarkerPressAndTheObstaclePress) {
    ReceiveState(std::string(Own) + "," + Robber, R"([{"x":3,"y":0}])");
    Net.ClearSent();
    std::vector<IntPoint> cast;
    // Raise hands the field a callback that waits for a cell. While it is pending, a marker press
    // goes to it instead of sending a step, and an obstacle press passes on the obstacle's own
    // cell. Both presses arrive, so the first does not use the callback up.
    Magic.SelectCellToCast.Raise([&cast](IntPoint cell) { cast.push_back(cell); });

    PressCell({6, 4});
    PressObject(View.Marker()->gameObject());
    PressObject(View.Obstacles().front().first->gameObject());
    EXPECT_EQ(cast, (std::vector<IntPoint>{{6, 4}, {3, 0}}));
    EXPECT_TRUE(Net.Sent().empty());
}

struct SelectionCase {
    const char* Name;
    std::string Fighters;
    std::vector<std::string> Selected;
};

class SelectionTest : public UIBattleVisualizerTest, public ::testing::WithParamInterface<SelectionCase> {};

// After a press on the wolf, each next state keeps it while it is there, or else takes the first enemy.
TEST_P(SelectionTest, ANewStateKeepsTheSelectedFighterOrTakesTheFirstEnemy) {
    ReceiveState(std::string(Own) + "," + Robber + "," + Wolf);
    // Players keep the order of the message, so index 2 is the wolf.
    PressObject(View.Players()[2].first->gameObject());
    // Drops the automatic choice of the robber and the press on the wolf, leaving only what the
    // next state selects.
    Selected.clear();
    ReceiveState(GetParam().Fighters);
    // A kept fighter is announced again: with the wolf still present the list is w1, although the
    // robber comes first. Without the wolf it is r1. With only u1 left nothing is raised and the
    // controller's selection is empty.
    EXPECT_EQ(Selected, GetParam().Selected);
    EXPECT_EQ(Controller.SelectedPlayerId(), GetParam().Selected.empty()
                                                 ? std::nullopt
                                                 : std::optional<std::string>(GetParam().Selected.back()));
}

INSTANTIATE_TEST_SUITE_P(
    States, SelectionTest,
    ::testing::Values(SelectionCase{"Kept", std::string(Own) + "," + Robber + "," + Wolf, {"w1"}},
                      SelectionCase{
                          "GoneTakesFirstEnemy", std::string(Own) + "," + Wolf + "," + Robber, {"w1"}},
                      SelectionCase{"Gone", std::string(Own) + "," + Robber, {"r1"}},
                      SelectionCase{"OwnSideOnly", Own, {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.Name; });

TEST_F(UIBattleVisualizerTest, APressOnAFighterSelectsIt) {
    ReceiveState(std::string(Own) + "," + Robber);
    // The first state already selects the enemy without a press; the press then shows that the
    // player's own fighter can be selected too.
    EXPECT_EQ(Selected, std::vector<std::string>{"r1"});
    PressObject(View.Players()[0].first->gameObject());
    EXPECT_EQ(Selected, (std::vector<std::string>{"r1", "u1"}));
    EXPECT_EQ(View.PrevSelectedPlayerId(), "u1");
}

TEST_F(UIBattleVisualizerTest, AFighterOffTheFieldIsLoggedAndLeftOut) {
    // Column 9 and row -1 both lie outside the 7 x 5 field. The fighter gets no token and, though
    // an enemy, is not selected automatically either.
    ReceiveState(std::string(Own) + R"(,{"id":"r9","sd":1,"x":9,"y":-1})");
    ASSERT_EQ(View.Players().size(), 1u);
    EXPECT_EQ(View.Players()[0].second.id, "u1");
    EXPECT_EQ(Logger.Lines, std::vector<std::string>{"No cell at point $(9, -1)"});
    EXPECT_TRUE(Selected.empty());
}

TEST_F(UIBattleVisualizerTest, AnEmptyObstacleArrayRemovesThemAndNoArrayKeepsThem) {
    ReceiveState(Own, R"([{"x":3,"y":0},{"x":5,"y":4}])");
    ASSERT_EQ(View.Obstacles().size(), 2u);
    // Sent without an "obsts" key, so the two obstacles survive while the cells beneath them are
    // rebuilt.
    ReceiveState(Own);
    ASSERT_EQ(View.Obstacles().size(), 2u);
    // Kept obstacles still lie over the rebuilt cells and take presses.
    PressObject(View.Obstacles()[1].first->gameObject());
    EXPECT_EQ(View.Marker(), nullptr);
    ReceiveState(Own, "[]");
    EXPECT_TRUE(View.Obstacles().empty());
}

TEST_F(UIBattleVisualizerTest, OnlyFreezeOneShowsTheFrozenIcon) {
    // Covers three inputs: freeze 1 shows the icon, while another non-zero value and a missing key
    // leave it off, so the test is for equality with 1 and not for any value being set.
    ReceiveState(
        R"({"id":"a","x":0,"y":0,"freeze":1},{"id":"b","x":1,"y":0,"freeze":2},{"id":"c","x":2,"y":0})");
    const auto& players = View.Players();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_TRUE(players[0].first->FrozenIcon->ActiveSelf());
    EXPECT_FALSE(players[1].first->FrozenIcon->ActiveSelf());
    EXPECT_FALSE(players[2].first->FrozenIcon->ActiveSelf());
}

} // namespace
} // namespace BattleTests
