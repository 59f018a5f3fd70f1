#include "core/controller/ControllerTestSupport.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "map/buildings/CastleGate.h"
#include "map/objects/HerbObject.h"
#include "map/objects/StoneObject.h"
#include "map/objects/TreeObject.h"
#include "map/tiles/MapTile.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace ControllerTest {
namespace {

namespace Interactive = Environment::Map::Object::Interactive;
using Environment::Map::MapTile;
using Platform::Scene::GameObject;
using Platform::Scene::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;
using TuvraClient::Gameplay::TargetAction;
using namespace TuvraClient::Network::Requests;

// A player in the world, past the tap guard, standing in the gameplay state over a field of ground tiles;
// taps at screen point (x, y) look straight down at the world point (x, 0, y).
class PlayerActionsTest : public testing::Test {
protected:
    PlayerActionsTest() {
        H.EnterWorld("42");
        H.States.Fsm.ChangeState(H.States.States.Gameplay);
        // One long frame gets past the second during which taps are ignored; without it the taps
        // in the tests would have no effect.
        H.Frame(1.5f);
        // Makes 25 tiles with centres from -10 to 10 on both axes. Each is 5 wide, so the field
        // reaches from -12.5 to 12.5 without gaps.
        for (int x = -2; x <= 2; ++x) {
            for (int z = -2; z <= 2; ++z) {
                Tile({5.0f * static_cast<float>(x), 0.0f, 5.0f * static_cast<float>(z)},
                     MapTile::MapTileType::Ground);
            }
        }
    }

    // Returns the object so that the caller can add the component that gives it a meaning; by
    // itself it is just a box that a tap can hit.
    GameObject& Solid(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject& object = H.World.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<Platform::Physics::BoxCollider>().SetSize(size);
        return object;
    }
    // The collider on a child, as on the real tiles.
    MapTile& Tile(const Vector3& centre, MapTile::MapTileType type) {
        GameObject& tile = H.World.CreateObject("tile");
        tile.SetLayer(Platform::Scene::Layers::MapTiles);
        tile.transform().SetPosition(centre);
        GameObject& ground = H.World.CreateObject("ground", &tile);
        ground.SetLayer(Platform::Scene::Layers::MapTiles);
        // The box is 1 high and sits half a unit down, so its top lies at y = 0 and a tap on the
        // ground gives a hit point at height 0.
        ground.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<Platform::Physics::BoxCollider>().SetSize({5.0f, 1.0f, 5.0f});
        return tile.AddComponent<MapTile>(type);
    }
    Interactive::TreeObject& Tree(const Vector3& position, bool active) {
        auto& tree = Solid("tree", position, {1.0f, 6.0f, 1.0f}).AddComponent<Interactive::TreeObject>();
        tree.Type = "w1";
        tree.Active = active;
        return tree;
    }
    // The uid decides what a tap does: it is looked up among the remote players, so a character
    // only counts as one of them after a list message has named that uid.
    TuvraClient::Gameplay::CharController& Character(const Vector3& position, const std::string& uid) {
        auto& character = Solid("character", position, {1.0f, 2.0f, 1.0f})
                              .AddComponent<TuvraClient::Gameplay::CharController>();
        character.SetData(uid, uid, false);
        return character;
    }

    void TapAt(float x, float z) { H.Input.ActionTap.Raise(Vector3(x, z, 0.0f)); }
    // The player walks up to `point` and stands there.
    void StandAt(const Vector3& point) { H.LocalPlayer.CurrentPosition = point; }

    ControllerHarness H;
};

TEST_F(PlayerActionsTest, ATapOnTheGroundWalksToTheHitPointAndStopsAutoWalking) {
    H.Overlay.AutoMove.Raise();
    ASSERT_TRUE(H.Navigation.Points.empty());
    // Navigation has no points while automatic walking is switched on and gets one just before the
    // tap. If the tap failed to switch the walking off, the next frame would ask for a way.
    H.Navigation.Points = {Vector3(100.0f)};
    TapAt(3.0f, -4.0f);

    EXPECT_TRUE(
        Platform::Scene::ApproximatelyEqual(H.LocalPlayer.CurrentPosition, Vector3(3.0f, 0.0f, -4.0f)));
    EXPECT_EQ(H.LocalPlayer.LastAction, TargetAction::Move);
    H.Frame(0.1f);
    EXPECT_TRUE(H.Navigation.Asked.empty()) << "the tap switched automatic walking off";
}

struct GuardCase {
    const char* Name;
    float SecondsInWorld;
    bool Walks;
};

class PlayerActionsTapGuardTest : public testing::TestWithParam<GuardCase> {};

TEST_P(PlayerActionsTapGuardTest, TapsWaitOneSecondAfterEnteringTheWorld) {
    ControllerHarness h;
    // The shared fixture has already waited out the guard in its constructor, so this test builds
    // its own harness and a single ground box.
    h.EnterWorld("42");
    h.States.Fsm.ChangeState(h.States.States.Gameplay);
    auto& ground = h.World.CreateObject("ground");
    ground.AddComponent<Platform::Physics::BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    ground.AddComponent<MapTile>(MapTile::MapTileType::Ground);
    // The time passes in one frame: 0.5 stays within the guard, 1.5 is beyond it.
    h.Frame(GetParam().SecondsInWorld);
    h.Input.ActionTap.Raise(Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(h.LocalPlayer.Targets, GetParam().Walks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, PlayerActionsTapGuardTest,
                         testing::Values(GuardCase{"HalfASecond", 0.5f, false},
                                         GuardCase{"OneAndAHalfSeconds", 1.5f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerActionsTest, ATapWhileAPanelIsOpenDoesNothingAndKeepsAutoWalking) {
    H.Overlay.AutoMove.Raise();
    H.States.Fsm.ChangeState(H.States.States.Bag);
    TapAt(3.0f, 3.0f);
    EXPECT_EQ(H.LocalPlayer.Targets, 0);
    // The tap is dropped before any ray is cast, so nothing in the world can react to it behind an
    // open panel.
    EXPECT_EQ(H.Raycaster.Casts, 0);

    H.States.Fsm.ChangeState(H.States.States.Gameplay);
    // Navigation gets its point after the panel has closed; the player arriving there proves that
    // automatic walking was still on.
    H.Navigation.Points = {Vector3(5.0f, 0.0f, 0.0f)};
    H.Frame(0.1f);
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(5.0f, 0.0f, 0.0f)) << "automatic walking went on";
}

// Target tells the two outcomes apart: an active tree sends the player to the tree's own position,
// an inactive one to the point on the ground that was tapped.
struct TreeCase {
    const char* Name;
    bool Active;
    TargetAction Action;
    Vector3 Target;
};

class PlayerActionsTreeTest : public PlayerActionsTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(PlayerActionsTreeTest, ATreeInFrontOfTheGroundIsChoppedOnlyWhenActive) {
    Tree({2.0f, 0.0f, 2.0f}, GetParam().Active);
    // The tree is 1 wide around (2, 2) and so covers 1.5 to 2.5. The tap meets the tree before the
    // ground, and an inactive tree has to let it through.
    TapAt(2.2f, 2.1f);
    EXPECT_EQ(H.LocalPlayer.LastAction, GetParam().Action);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(H.LocalPlayer.CurrentPosition, GetParam().Target));
}

INSTANTIATE_TEST_SUITE_P(, PlayerActionsTreeTest,
                         testing::Values(TreeCase{"Active", true, TargetAction::ChopTree, {2.0f, 0.0f, 2.0f}},
                                         TreeCase{"Inactive", false, TargetAction::Move, {2.2f, 0.0f, 2.1f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerActionsTest, AnActiveStoneIsDugFromHalfItsLargerSideAndAHerbIsTaken) {
    auto& stone =
        Solid("stone", {-3.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 3.0f}).AddComponent<Interactive::StoneObject>();
    stone.Active = true;
    TapAt(-3.0f, 0.5f);
    EXPECT_EQ(H.LocalPlayer.LastAction, TargetAction::DigOre);
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(-3.0f, 0.0f, 0.0f));
    // The sides are 2 and 3, and half of the larger is 1.5. The player is sent to the stone's
    // centre, not to the tapped point, and this distance stops it at the edge.
    EXPECT_FLOAT_EQ(H.LocalPlayer.LastStoppingDist, 1.5f);

    // The herb is 0.5 wide, so a tap at 4.1 still hits it, and the target is again the object's
    // position. No Active flag is set for it.
    Solid("herb", {4.0f, 0.0f, 4.0f}, {0.5f, 0.5f, 0.5f}).AddComponent<Interactive::HerbObject>();
    TapAt(4.1f, 4.1f);
    EXPECT_EQ(H.LocalPlayer.LastAction, TargetAction::TakeItem);
    EXPECT_EQ(H.LocalPlayer.CurrentPosition, Vector3(4.0f, 0.0f, 4.0f));
}

TEST_F(PlayerActionsTest, WaterIsNoPlaceToWalk) {
    // The tile lies beyond the ground field, which ends at 12.5, so no ground tile can catch the
    // tap in place of the water.
    Tile({20.0f, 0.0f, 20.0f}, MapTile::MapTileType::Water);
    TapAt(20.0f, 20.0f);
    EXPECT_EQ(H.LocalPlayer.Targets, 0);
}

TEST_F(PlayerActionsTest, ARemotePlayerOpensTheSelectorAndAnyOtherCharacterEndsTheTap) {
    H.Receive(R"({"cmd":"list","ulist":[["7","bob",5,2,1,0,"a"]]})");
    ASSERT_NE(H.Controller->RemotePlayers().Find("7"), nullptr);
    // Three kinds of character: a listed remote player, one with the player's own uid, and one
    // that no list has named. The last two end the tap without opening the selector.
    Character({1.0f, 0.0f, 1.0f}, "7");
    Character({-1.0f, 0.0f, -1.0f}, "42");
    Character({4.0f, 0.0f, -4.0f}, "unlisted");

    TapAt(1.0f, 1.0f);
    EXPECT_THAT(H.ActionSelector.ShownFor, ElementsAre("7"));
    TapAt(-1.0f, -1.0f);
    TapAt(4.0f, -4.0f);
    EXPECT_THAT(H.ActionSelector.ShownFor, ElementsAre("7"));
    EXPECT_EQ(H.LocalPlayer.Targets, 0) << "the ground behind the characters is never walked to";

    // Choosing attack in the selector reports the uid, which has to arrive as "tid" in the
    // request.
    H.ActionSelector.AttackPlayer.Raise("7");
    AttackRequest attack;
    attack.tid = "7";
    EXPECT_THAT(H.Sent(), ElementsAre(attack.ToString()));
}

class PlayerActionsCastleTest : public PlayerActionsTest {
protected:
    PlayerActionsCastleTest() {
        // Both points lie far from the gate at the origin, so the robber comes into play only when
        // a test moves the player there.
        H.Settings.StartRobberyPoint = {40.0f, 0.0f, 40.0f};
        H.Settings.SpawnEnemyPoint = {45.0f, 0.0f, 45.0f};
        // The gate's collider lies on a part below the gate's object.
        GameObject& gate = H.World.CreateObject("gate");
        gate.AddComponent<Environment::Map::Object::CastleGate>();
        GameObject& door = Solid("door", {0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 1.0f});
        // The tap hits the door's collider, while the CastleGate component sits on the parent, so
        // the gate has to be found by going up from the object that was hit.
        door.transform().SetParent(&gate.transform());
    }
};

TEST_F(PlayerActionsCastleTest, TheGateOpensTheCastleDialogAndCancelReturnsToPlay) {
    TapAt(0.0f, 0.0f);
    ASSERT_NE(H.Dialogs.Last(), nullptr);
    EXPECT_EQ(H.Dialogs.Last()->Text, "Замок");
    EXPECT_THAT(H.Dialogs.Last()->Labels(), ElementsAre("В город", "Выход", "Отмена"));
    EXPECT_EQ(H.State(), &H.States.States.Paused);

    H.Dialogs.Last()->Press("Отмена");
    EXPECT_EQ(H.State(), &H.States.States.Gameplay);
    EXPECT_TRUE(H.Dialogs.Last()->Disposed);
    EXPECT_THAT(H.Sent(), IsEmpty());
}

TEST_F(PlayerActionsCastleTest, TownAndExitSendTheExitAndLogoutAndQuit) {
    for (const std::string label : {"В город", "Выход"}) {
        // The dialog of the round before left the game out of play, and a tap is ignored there, so
        // each round starts again from Gameplay.
        H.States.Fsm.ChangeState(H.States.States.Gameplay);
        H.ClearSent();
        TapAt(0.0f, 0.0f);
        H.Dialogs.Last()->Press(label);
        EXPECT_THAT(H.Sent(), ElementsAre(ExitRequest{}.ToString(), LogoutRequest{}.ToString())) << label;
    }
    // Each of the two labels quits once, and the counter is not reset between the rounds.
    EXPECT_EQ(H.Quit.Quits, 2);
}

TEST_F(PlayerActionsCastleTest, WhileTheRobberChasesTheGateIsPassedOverForTheGround) {
    StandAt({38.0f, 0.0f, 38.0f});
    // The position is merely set by StandAt; the controller notices it on the next frame and
    // creates the robber.
    H.Frame(0.1f);
    ASSERT_NE(H.Controller->Robber(), nullptr);
    // The same tap opens the castle dialog when no robber is about. During the chase it passes
    // through the gate to the ground tile, so the player can keep running.
    TapAt(0.0f, 0.0f);
    EXPECT_EQ(H.Dialogs.Last(), nullptr);
    EXPECT_EQ(H.LocalPlayer.LastAction, TargetAction::Move) << "the ground under the gate";
}

TEST_F(PlayerActionsCastleTest, TheRobberComesOncePerVisitRunsAfterThePlayerAndRobsOnCatchingUp) {
    // The point is about 2.8 away from the start point at (40, 40), which is inside the circle
    // that brings the robber.
    StandAt({38.0f, 0.0f, 38.0f});
    H.Frame(0.1f);
    ASSERT_EQ(H.Robbers.Created.size(), 1u);
    const auto& made = H.Robbers.Created[0];
    EXPECT_EQ(made.Race, 99);
    EXPECT_EQ(made.AccLvl, 1);
    EXPECT_TRUE(made.Male);
    TuvraClient::Gameplay::CharController* robber = made.Character.Get();
    ASSERT_NE(robber, nullptr);
    EXPECT_FALSE(robber->gameObject().GetComponent<Platform::Physics::CapsuleCollider>()->Enabled());
    EXPECT_EQ(robber->transform().Position(), H.Settings.SpawnEnemyPoint);
    EXPECT_EQ(robber->Target(), Vector3(38.0f, 0.0f, 38.0f));
    EXPECT_EQ(robber->CurrentAction(), TargetAction::Move);
    EXPECT_TRUE(robber->Run());

    // Now exactly 5 away from the start point and still inside the circle. The frame gives the
    // existing robber a new target instead of creating another.
    StandAt({36.0f, 0.0f, 37.0f});
    H.Frame(0.1f);
    EXPECT_EQ(H.Robbers.Created.size(), 1u) << "still inside the circle: the same robber";
    EXPECT_EQ(robber->Target(), Vector3(36.0f, 0.0f, 37.0f));
    EXPECT_THAT(H.Sent(), IsEmpty());

    // Puts the robber about 0.7 from the player, close enough to count as caught up. The next
    // frame sends the robbery request and removes the robber.
    robber->Move({36.5f, 0.0f, 37.5f});
    H.Frame(0.1f);
    EXPECT_EQ(H.Controller->Robber(), nullptr);
    // The pointer is still read after the removal, so the test relies on destruction marking the
    // object rather than freeing it at once.
    EXPECT_TRUE(robber->gameObject().IsDestroyed());
    EXPECT_THAT(H.Sent(), ElementsAre(StartRobberyRequest{}.ToString()));

    H.Frame(0.1f);
    EXPECT_EQ(H.Robbers.Created.size(), 1u) << "no second robber without leaving the circle";
    // Leaving the circle is what arms the next visit, and the frame in between is needed for the
    // controller to notice it. Going straight back without that frame would look like one long
    // stay.
    StandAt({0.0f, 0.0f, 0.0f});
    H.Frame(0.1f);
    StandAt({38.0f, 0.0f, 38.0f});
    H.Frame(0.1f);
    EXPECT_EQ(H.Robbers.Created.size(), 2u) << "left and came back";
}

TEST_F(PlayerActionsCastleTest, NoRobberOffTheCentralMap) {
    // The same spot brings the robber in the tests above, so the map id is the sole reason for
    // none appearing here.
    H.LocalPlayer.MapId = 1;
    StandAt({38.0f, 0.0f, 38.0f});
    H.Frame(0.1f);
    EXPECT_TRUE(H.Robbers.Created.empty());
}

} // namespace
} // namespace ControllerTest
