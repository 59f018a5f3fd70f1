/*
 * Feeds player lists into the controller and checks which remote players it creates, keeps,
 * disposes and shows. A list is treated as the complete current set: unknown ids are created,
 * known ones are kept, and ids no longer listed are disposed. The tests read the results from
 * NetworkPlayers.Created, which also keeps disposed players, so its indexes stay valid from one
 * list to the next. Visibility is settled separately, when a frame is run.
 */
#include "core/controller/ControllerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using testing::ElementsAre;

// After id and name, the fourth value of a row is the race, the fifth the account level and the
// sixth the male flag: bob's 5,2,1,0 gives race 2, level 1 and male.
constexpr const char* MeBobAndBoss =
    R"({"cmd":"list","ulist":[["42","me",1,3,1,0,"a"],["7","bob",5,2,1,0,"a"],["19","boss",9,4,8,1,"w"]]})";

class AppControllerPlayerListTest : public testing::Test {
protected:
    // Entering as 42 makes the first row of MeBobAndBoss the player's own, the one that must be
    // skipped.
    AppControllerPlayerListTest() { H.EnterWorld("42"); }

    std::vector<std::string> CreatedUids() const {
        std::vector<std::string> uids;
        for (const auto& player : H.NetworkPlayers.Created) {
            uids.push_back(player->Uid());
        }
        return uids;
    }

    ControllerHarness H;
};

TEST_F(AppControllerPlayerListTest, CreatesEveryOtherListedPlayerParkedAndNamed) {
    H.Receive(MeBobAndBoss);

    ASSERT_THAT(CreatedUids(), ElementsAre("7", "19")) << "the player's own id gets no remote player";
    const auto& bob = *H.NetworkPlayers.Created[0];
    EXPECT_EQ(bob.Race, 2);
    EXPECT_EQ(bob.AccLvl, 1);
    EXPECT_TRUE(bob.Male) << "male 0 is a male character";
    EXPECT_TRUE(bob.Waiting);
    EXPECT_EQ(bob.Position, H.Settings.WaitingPoint);
    EXPECT_EQ(bob.Name, "bob");
    EXPECT_EQ(bob.DataUid, "7");

    const auto& boss = *H.NetworkPlayers.Created[1];
    EXPECT_EQ(boss.Race, 99) << "user 19 always has race 99";
    EXPECT_EQ(boss.AccLvl, 8);
    EXPECT_FALSE(boss.Male);
}

TEST_F(AppControllerPlayerListTest, ASecondIdenticalListCreatesNothing) {
    H.Receive(MeBobAndBoss);
    H.Receive(MeBobAndBoss);
    EXPECT_EQ(H.NetworkPlayers.Created.size(), 2u);
    EXPECT_FALSE(H.NetworkPlayers.Created[0]->Disposed);
}

TEST_F(AppControllerPlayerListTest, APlayerMissingFromTheListIsDisposedAndForgotten) {
    H.Receive(MeBobAndBoss);
    H.Receive(R"({"cmd":"list","ulist":[["19","boss",9,4,8,1,"w"]]})");

    EXPECT_TRUE(H.NetworkPlayers.Created[0]->Disposed);
    EXPECT_FALSE(H.NetworkPlayers.Created[1]->Disposed);

    // Mode 1 means running, so Running staying false shows that id 7 no longer leads to the
    // disposed object.
    H.Receive(R"({"cmd":"msg","fid":"7","msg":{"act":"mmode","mode":1}})");
    EXPECT_FALSE(H.NetworkPlayers.Created[0]->Running) << "a forgotten player is not told anything";

    H.Receive(MeBobAndBoss);
    EXPECT_THAT(CreatedUids(), ElementsAre("7", "19", "7")) << "listed again, the player is made anew";
}

TEST_F(AppControllerPlayerListTest, AnEmptyListDisposesEveryone) {
    H.Receive(MeBobAndBoss);
    H.Receive(R"({"cmd":"list","ulist":[]})");
    EXPECT_TRUE(H.NetworkPlayers.Created[0]->Disposed);
    EXPECT_TRUE(H.NetworkPlayers.Created[1]->Disposed);
}

class AppControllerMaleFlagTest : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(AppControllerMaleFlagTest, OnlyZeroIsMale) {
    ControllerHarness h;
    h.EnterWorld("42");
    // The flag is spliced between two raw strings as the sixth value: for 2 the row ends in
    // 1,2,"a".
    h.Receive(R"({"cmd":"list","ulist":[["7","bob",5,2,1,)" + std::to_string(GetParam().first) +
              R"(,"a"]]})");
    ASSERT_EQ(h.NetworkPlayers.Created.size(), 1u);
    EXPECT_EQ(h.NetworkPlayers.Created[0]->Male, GetParam().second);
}

// The value 2 tells a check for zero apart from a check for one.
INSTANTIATE_TEST_SUITE_P(, AppControllerMaleFlagTest,
                         testing::Values(std::pair{0, true}, std::pair{1, false}, std::pair{2, false}));

// Every frame: a waiting player on the local player's map stays hidden, one that has moved is shown, and
// players on another map are hidden.
TEST_F(AppControllerPlayerListTest, OnlyPlayersOnTheLocalMapThatNoLongerWaitAreShown) {
    H.Receive(MeBobAndBoss);
    auto& bob = *H.NetworkPlayers.Created[0];
    auto& boss = *H.NetworkPlayers.Created[1];
    // Boss is now both waiting and on another map, while bob keeps the map he was created with,
    // which matches the local player's.
    boss.Map = 1;
    H.Frame(0.016f);
    EXPECT_FALSE(bob.Shown) << "still parked at the waiting point";
    EXPECT_FALSE(boss.Shown);

    bob.Waiting = false;
    H.Frame(0.016f);
    EXPECT_TRUE(bob.Shown);

    H.LocalPlayer.MapId = 1;
    boss.Waiting = false;
    H.Frame(0.016f);
    EXPECT_FALSE(bob.Shown) << "the player changed maps";
    EXPECT_TRUE(boss.Shown);
}

} // namespace
} // namespace ControllerTest
