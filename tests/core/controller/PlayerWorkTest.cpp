/*
 * Drives the local player's work and movement through the controller: interface and player events
 * are raised by hand, server answers are injected with Receive, and time passes through Frame. The
 * effects are then read back from the harness, as messages sent, state changes and calls recorded
 * by the map, the panels and the navigation. Several features span more than one step, such as a
 * scan answer that is stored until its bar completes, or a timer that runs over several frames, so
 * the order of calls within a test matters. Expected messages are built with the same request
 * classes and compared as strings.
 */
#include "core/controller/ControllerTestSupport.h"
#include "map/objects/MapObjectBase.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace ControllerTest {
namespace {

using Environment::Map::Object::MapObjectBase;
using Platform::Scene::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;
using TuvraClient::Gameplay::TargetAction;
using namespace TuvraClient::Network::Requests;
using Removal = StandIns::RecordingWorldMap::Removal;
using TreeLevel = StandIns::RecordingWorldMap::TreeLevel;

// Gathering, scanning, running and walking the roads, with the player in the world in the gameplay state.
class PlayerWorkTest : public testing::Test {
protected:
    // The state is set explicitly so that tests start from play. Nothing is left in the sent list
    // at this point, which lets the tests match its whole content.
    PlayerWorkTest() {
        H.EnterWorld("42");
        H.States.Fsm.ChangeState(H.States.States.Gameplay);
    }

    ControllerHarness H;
};

TEST_F(PlayerWorkTest, TheScanButtonSendsPositionHeadingAndMapAndTheCompletedBarRevealsTheRows) {
    H.LocalPlayer.CurrentPosition = {1.5f, 0.25f, -3.0f};
    H.LocalPlayer.MapId = 2;
    H.Overlay.StartScan.Raise();
    ScanRequest scan;
    // The expected heading is 0 because the test leaves the player's facing untouched.
    scan.pos = {1.5f, 0.25f, -3.0f};
    scan.dir = 0.0f;
    scan.id = 2;
    EXPECT_THAT(H.Sent(), ElementsAre(scan.ToString()));

    // The first two values of a row are x and z, and together they make the object id: the row
    // 10.5,-20 reveals GetId(10.5, -20). The tm value becomes the length of the bar.
    H.Receive(R"({"a":"scan","r":"1","tm":4,"items":[[10.5,-20,"w1"],[3,4,"k0"]]})");
    EXPECT_EQ(H.State(), &H.States.States.Progress);
    EXPECT_EQ(H.Progress.Title, "ИДЕТ\nПОИСК");
    EXPECT_FLOAT_EQ(H.Progress.Time, 4.0f);
    EXPECT_TRUE(H.WorldMap.Revealed.empty()) << "nothing shows before the bar is full";

    H.Progress.ScanCompleted.Raise();
    EXPECT_THAT(H.WorldMap.Revealed,
                ElementsAre(MapObjectBase::GetId(10.5f, -20.0f), MapObjectBase::GetId(3.0f, 4.0f)));
    // The first completion used up the stored rows, so a second one finds nothing to reveal and
    // the count stays at 2.
    H.Progress.ScanCompleted.Raise();
    EXPECT_EQ(H.WorldMap.Revealed.size(), 2u) << "a completion without a stored answer does nothing";
}

TEST_F(PlayerWorkTest, ACancelledScanKeepsItsRowsUntilTheNextAnswerReplacesThem) {
    H.Receive(R"({"a":"scan","r":"1","tm":4,"items":[[1,1,"w1"]]})");
    // The tap that cancels raises no completion; the next scan's answer replaces the rows.
    H.Receive(R"({"a":"scan","r":"1","tm":4,"items":[[2,2,"w2"]]})");
    // Had the rows been appended instead of replaced, the object at 1,1 would be revealed here as
    // well.
    H.Progress.ScanCompleted.Raise();
    EXPECT_THAT(H.WorldMap.Revealed, ElementsAre(MapObjectBase::GetId(2.0f, 2.0f)));
}

TEST_F(PlayerWorkTest, ChoppingProgressIsToldToTheOthersAndShrinksOrRemovesTheTree) {
    const Vector3 tree{12.5f, 0.0f, 7.0f};
    const int id = MapObjectBase::GetId(tree.x, tree.z);
    // The arguments are the tree's position, its level and whether it is finished. An unfinished
    // step sets the tree's level on the map; a finished one removes the tree instead, so
    // TreeLevels ends with one entry although two events were raised.
    H.LocalPlayer.MiningStateUpdated.Raise(tree, 2, false);
    H.LocalPlayer.MiningStateUpdated.Raise(tree, 3, true);

    UserMessages::CraftState shrinking;
    shrinking.msg->itemid = id;
    shrinking.msg->level = 2;
    UserMessages::CraftState felled;
    felled.msg->itemid = id;
    felled.msg->level = 3;
    felled.msg->done = 1;
    EXPECT_THAT(H.Sent(), ElementsAre(shrinking.ToString(), felled.ToString()));
    EXPECT_THAT(H.WorldMap.TreeLevels, ElementsAre(TreeLevel{id, 2}));
    EXPECT_THAT(H.WorldMap.Removed, ElementsAre(Removal{id, 0.0f}));
}

TEST_F(PlayerWorkTest, GatheringShowsTheCraftPanelAndHidesTheScanButtonUntilItEnds) {
    H.LocalPlayer.CraftStateChanged.Raise(true, 6.5f);
    EXPECT_TRUE(H.CraftProgress.Shown);
    EXPECT_FLOAT_EQ(H.CraftProgress.Timer, 6.5f);
    EXPECT_FALSE(H.Overlay.ScanButtonShown);

    H.LocalPlayer.CraftStateChanged.Raise(false, 6.5f);
    EXPECT_FALSE(H.CraftProgress.Shown);
    EXPECT_TRUE(H.Overlay.ScanButtonShown);
}

// One unfinished job as the login answer names it: Work is the id in the "craft" block, Crafting
// and Action are what the player should be doing once it resumes, and Name labels the test.
struct RestoreCase {
    const char* Name;
    std::string Work;
    bool Crafting;
    TargetAction Action;
};

class PlayerRestoreTest : public testing::TestWithParam<RestoreCase> {};

// A harness of its own is needed because the unfinished job has to be part of the login answer,
// which the shared fixture has already passed by the time a test body runs.
TEST_P(PlayerRestoreTest, AnUnfinishedGatheringResumesTwoSecondsAfterEnteringWhereThePlayerStands) {
    ControllerHarness h;
    // The character is attached before the login so that the action started on it later can be
    // read back.
    auto& character = h.Robbers.Create(3, 1, true);
    h.LocalPlayer.Controller = &character;
    h.Open();
    // The third argument is a piece of JSON added to the login answer, which is why it begins with
    // a comma.
    h.Receive(ControllerHarness::AuthAnswer(
        "42", 1, R"(,"craft":{"work":")" + GetParam().Work + R"(","tm":30,"tmr":12.5})"));
    h.Receive(R"({"a":"room","r":"1"})");

    // The two frames stand on either side of the two-second delay: 1.9 s is too early, and 1.9 +
    // 0.2 = 2.1 s is past it.
    h.Frame(1.9f);
    EXPECT_FALSE(h.LocalPlayer.Crafting);
    EXPECT_FLOAT_EQ(h.CraftProgress.Timer, 0.0f);

    h.Frame(0.2f);
    EXPECT_EQ(h.LocalPlayer.Crafting, GetParam().Crafting);
    // The panel takes tmr, the 12.5 still to go, and not tm, the full 30.
    EXPECT_FLOAT_EQ(h.CraftProgress.Timer, 12.5f) << "the remaining time, in every case";
    EXPECT_EQ(character.CurrentAction(), GetParam().Action);
    if (GetParam().Crafting) {
        EXPECT_EQ(character.Target(), Vector3(10.5f, 0.0f, -20.25f)) << "where the login answer placed it";
    }
}

// Work "7" covers a job that is neither chopping nor digging: the timer is set but no action
// starts. The lambda supplies readable test names, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(, PlayerRestoreTest,
                         testing::Values(RestoreCase{"Chopping", "13", true, TargetAction::ChopTree},
                                         RestoreCase{"Digging", "14", true, TargetAction::DigOre},
                                         RestoreCase{"Other", "7", false, TargetAction::None}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerWorkTest, TheRunningLimitFlipsToWalkingAndKeepsTheSwitchOffForTheWalkingTime) {
    H.Overlay.FlipMoveMode();
    ASSERT_TRUE(H.LocalPlayer.Running);
    // Dropping whatever the flip sent leaves the forced change to walking as the one message to
    // match below.
    H.ClearSent();

    H.LocalPlayer.MaxRunReached.Raise();
    EXPECT_FALSE(H.LocalPlayer.Running);
    EXPECT_FALSE(H.Overlay.Running);
    UserMessages::MoveMode walking;
    walking.msg->mode = 0;
    EXPECT_THAT(H.Sent(), ElementsAre(walking.ToString()));
    EXPECT_FALSE(H.Overlay.MoveModeEnabled);

    H.Frame(3.9f); // the login answer's walking time is 4 s
    EXPECT_FALSE(H.Overlay.MoveModeEnabled);
    // 3.9 + 0.2 = 4.1 s, just past the 4 s during which the switch is locked.
    H.Frame(0.2f);
    EXPECT_TRUE(H.Overlay.MoveModeEnabled);
    EXPECT_FALSE(H.Overlay.Running) << "the switch stays on walking";
}

TEST_F(PlayerWorkTest, AutoWalkingFollowsTheRoadWhileThePlayerStandsAndEndsWhereTheRoadEnds) {
    H.LocalPlayer.CurrentPosition = {1.0f, 0.0f, 2.0f};
    // Two points make a road of two steps. The third question finds no further point and ends the
    // walk, so the fourth frame asks nothing and the count stays at 3.
    H.Navigation.Points = {Vector3(5.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f)};
    H.Overlay.AutoMove.Raise();

    H.Frame(0.1f);
    ASSERT_EQ(H.Navigation.Asked.size(), 1u);
    EXPECT_EQ(H.Navigation.Asked[0].Position, Vector3(1.0f, 0.0f, 2.0f));
    // Straight along z is the direction of a player that has not been turned.
    EXPECT_EQ(H.Navigation.Asked[0].Direction, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(H.LocalPlayer.LastAction, TargetAction::Move);

    H.Frame(0.1f);
    H.Frame(0.1f); // the road ends: switched off
    H.Frame(0.1f);
    EXPECT_EQ(H.Navigation.Asked.size(), 3u);
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(10.0f, 0.0f, 0.0f));

    // Two presses cancel out: the first switches auto walking on, the second switches it off
    // before a frame could ask for a point.
    H.Overlay.AutoMove.Raise();
    H.Overlay.AutoMove.Raise();
    H.Frame(0.1f);
    EXPECT_EQ(H.Navigation.Asked.size(), 3u) << "the button switches it on and off";
}

TEST_F(PlayerWorkTest, LeavingTheGameplayStateStopsAutoWalking) {
    H.Overlay.AutoMove.Raise();
    // The stop is called on the controller directly and before the first frame, so not even one
    // road point may be asked for.
    H.Controller->StopAutoMove();
    H.Frame(0.1f);
    EXPECT_TRUE(H.Navigation.Asked.empty());
}

TEST_F(PlayerWorkTest, TheWalkRunSwitchSetsTheModeAndTellsTheOthers) {
    H.Overlay.MoveModeChanged.Raise(true);
    EXPECT_TRUE(H.LocalPlayer.Running);
    H.Overlay.MoveModeChanged.Raise(false);
    EXPECT_FALSE(H.LocalPlayer.Running);
    UserMessages::MoveMode running;
    running.msg->mode = 1;
    UserMessages::MoveMode walking;
    walking.msg->mode = 0;
    EXPECT_THAT(H.Sent(), ElementsAre(running.ToString(), walking.ToString()));
}

TEST_F(PlayerWorkTest, TeleportsMoveThePlayerAndAChunkTeleportReturnsToPlay) {
    H.States.Fsm.ChangeState(H.States.States.Map);
    // The pair holds x and z, with the height set to 0. This kind of teleport leaves the map open.
    H.MapPanel.TeleportedTo.Raise({30.0f, -40.0f});
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(30.0f, 0.0f, -40.0f));
    EXPECT_EQ(H.State(), &H.States.States.Map);

    // Here the pair is a chunk index, converted to a world position by the map, and the state goes
    // back to gameplay.
    H.MapPanel.Teleported.Raise({101, 99});
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, H.WorldMap.ChunkToWorldPos({101, 99}));
    EXPECT_EQ(H.State(), &H.States.States.Gameplay);
    EXPECT_THAT(H.Sent(), IsEmpty());
}

} // namespace
} // namespace ControllerTest
