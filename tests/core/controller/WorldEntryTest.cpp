/*
 * Follows the player into the world: the login answer supplies the player's data, and a successful
 * room answer then loads the map, creates the character and requests the player list. The tests
 * that need just the result use EnterWorld, while those about the entry itself send the answers
 * one by one. They also cover the rules tied to user id and account level, and what a frame
 * updates once the player is inside.
 */
#include "core/controller/ControllerTestSupport.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using Platform::Scene::Vector3;
using testing::ElementsAre;
using namespace TuvraClient::Network::Requests;

TEST(AppControllerWorldEntryTest, RoomLoadsTheMapPlacesThePlayerAndAsksForThePlayerList) {
    ControllerHarness h;
    h.Open();
    h.Receive(ControllerHarness::AuthAnswer("42"));
    // Clearing here separates what the room answer triggers from anything sent during login.
    h.ClearSent();
    h.Receive(R"({"a":"room","r":"1"})");

    ASSERT_EQ(h.WorldMap.Loads.size(), 1u);
    // The map is loaded around the configured spawn point, while the player is put at the position
    // from the login answer, checked further down.
    EXPECT_EQ(h.WorldMap.Loads[0].Center, h.Settings.SpawnPoint);
    EXPECT_EQ(h.WorldMap.Loads[0].SpawnMapId, 2);

    ASSERT_EQ(h.Characters.Created.size(), 1u);
    const auto& character = *h.Characters.Created[0];
    EXPECT_EQ(character.Race, 3);
    EXPECT_TRUE(character.Male);
    EXPECT_EQ(character.Name, "Player");
    EXPECT_EQ(character.Uid, "42");
    EXPECT_FALSE(character.HasLabel);
    // The local player must hold the very object that was created, not a second character with
    // equal values.
    EXPECT_EQ(h.LocalPlayer.Character, h.Characters.Created[0]);
    EXPECT_EQ(h.LocalPlayer.CurrentPosition, Vector3(10.5f, 0.0f, -20.25f));
    EXPECT_FLOAT_EQ(h.LocalPlayer.MaxRunTime, 15.5f);

    // ElementsAre also checks the order: the message to the other players goes out before the
    // player's own list request.
    EXPECT_THAT(h.Sent(),
                ElementsAre(UserMessages::ShouldRequestList{}.ToString(), ListRequest{}.ToString()));
}

TEST(AppControllerWorldEntryTest, AFailedRoomAnswerEntersNothing) {
    ControllerHarness h;
    h.Open();
    h.Receive(ControllerHarness::AuthAnswer("42"));
    // An "r" of "0" marks the answer as failed, although the login before it succeeded.
    h.Receive(R"({"a":"room","r":"0"})");
    EXPECT_TRUE(h.WorldMap.Loads.empty());
    EXPECT_TRUE(h.Characters.Created.empty());
}

struct RaceCase {
    std::string Uid;
    int Race;
};

class AppControllerOwnRaceTest : public testing::TestWithParam<RaceCase> {};

TEST_P(AppControllerOwnRaceTest, UserNineteenGetsRaceNinetyNine) {
    ControllerHarness h;
    h.EnterWorld(GetParam().Uid);
    ASSERT_EQ(h.Characters.Created.size(), 1u);
    EXPECT_EQ(h.Characters.Created[0]->Race, GetParam().Race);
}

// Ids "190" and "1" share digits with "19" and still keep race 3 from the login answer, so the
// whole id has to match.
INSTANTIATE_TEST_SUITE_P(, AppControllerOwnRaceTest,
                         testing::Values(RaceCase{"19", 99}, RaceCase{"190", 3}, RaceCase{"1", 3}));

struct LevelCase {
    int AccLvl;
    bool Staff;
};

class AppControllerAccountLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(AppControllerAccountLevelTest, AboveSevenSwitchesTeleportHealBuildLineAndTeleportBox) {
    ControllerHarness h;
    h.EnterWorld("42", GetParam().AccLvl);
    EXPECT_EQ(h.MapPanel.TeleportAllowed, GetParam().Staff);
    EXPECT_EQ(h.Overlay.HealAllowed, GetParam().Staff);
    EXPECT_EQ(h.Overlay.BuildInfoAllowed, GetParam().Staff);
    EXPECT_EQ(h.MapPanel.TeleportToPanelShown, GetParam().Staff);
    EXPECT_EQ(h.Characters.Created.at(0)->AccLvl, GetParam().AccLvl);
}

// 7 and 8 lie on either side of the limit: level 7 gets none of the four switches, level 8 gets
// them all.
INSTANTIATE_TEST_SUITE_P(, AppControllerAccountLevelTest,
                         testing::Values(LevelCase{7, false}, LevelCase{8, true}, LevelCase{1, false}));

TEST(AppControllerWorldEntryTest, InTheWorldEachFrameUpdatesTheMapAndTheOverlayCoordinates) {
    ControllerHarness h;
    h.EnterWorld("42");
    h.LocalPlayer.CurrentPosition = {120.0f, 0.0f, -30.0f};
    h.Frame(0.1f);

    EXPECT_EQ(h.WorldMap.Updates, 1);
    EXPECT_EQ(h.Overlay.CoordinateUpdates, 1);
    EXPECT_EQ(h.Overlay.Position, Vector3(120.0f, 0.0f, -30.0f));
    // The chunk comes from x and z: 120 and -30 give 105 and 99.
    EXPECT_EQ(h.Overlay.Chunk, (TuvraClient::Network::IntPoint{105, 99}));

    // With the bag open the map goes on updating, from 1 to 2, while the overlay's count stands
    // still.
    h.States.Fsm.ChangeState(h.States.States.Bag);
    h.Frame(0.1f);
    EXPECT_EQ(h.WorldMap.Updates, 2);
    EXPECT_EQ(h.Overlay.CoordinateUpdates, 1) << "the coordinates are shown only on the world screen";
}

} // namespace
} // namespace ControllerTest
