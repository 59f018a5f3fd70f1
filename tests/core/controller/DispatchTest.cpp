#include "core/controller/ControllerTestSupport.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "map/objects/MapObjectBase.h"
#include "network/MessageRouter.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/MagicRequests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ControllerTest {
namespace {

using Removal = StandIns::RecordingWorldMap::Removal;
using TreeLevel = StandIns::RecordingWorldMap::TreeLevel;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace TuvraClient::Network::Requests;

// Shown holds one entry per popup, in order. An error and its detail lines make a single entry
// joined by newlines, and an empty list means that no popup may appear.
struct NoticeCase {
    std::string Name;
    std::string Message;
    std::vector<std::string> Shown;
};

class AppControllerNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(AppControllerNoticeTest, ShowsErrorsWithTheirLinesAndInformationTexts) {
    ControllerHarness h;
    h.Receive(GetParam().Message);
    EXPECT_EQ(h.Popup.Shown, GetParam().Shown);
}

// The cases fix which field speaks for which outcome. With "r" 0 the "err" text counts and "txt"
// is ignored; with "r" 1 it is the other way round. A command has no "r" at all, yet its "err" is
// still shown. "No." with two detail lines gives one popup of three lines, not three popups.
INSTANTIATE_TEST_SUITE_P(
    , AppControllerNoticeTest,
    testing::Values(NoticeCase{"ErrorWithLines",
                               R"({"a":"get","r":"0","err":"No.","errors":["too far","too heavy"]})",
                               {"No.\ntoo far\ntoo heavy"}},
                    NoticeCase{"ErrorAlone", R"({"a":"bag","r":"0","err":"No."})", {"No."}},
                    NoticeCase{"FailureWithoutError", R"({"a":"bag","r":"0","txt":"ignored"})", {}},
                    NoticeCase{
                        "SuccessText", R"({"a":"bag","r":"1","txt":"Done.","err":"ignored"})", {"Done."}},
                    NoticeCase{"SuccessWithoutText", R"({"a":"bag","r":"1","txt":""})", {}},
                    NoticeCase{"ServerCommand", R"({"cmd":"spawn","err":"Hm.","items":[]})", {"Hm."}}),
    [](const auto& info) { return info.param.Name; });

class AppControllerDispatchTest : public testing::Test {
protected:
    // Tests below compare the whole list of sent messages without clearing it first, so they
    // depend on EnterWorld leaving that list empty.
    AppControllerDispatchTest() { H.EnterWorld("42"); }

    ControllerHarness H;
};

TEST_F(AppControllerDispatchTest, AMessageThatIsNotJsonIsSkippedAndTheNextOneStillArrives) {
    H.Receive("not json at all");
    // A valid message straight after the unreadable one proves that the failed parse neither
    // escapes from Receive nor blocks what follows.
    H.Receive(R"({"cmd":"spawn","items":[[1,2,"w1"]]})");
    ASSERT_EQ(H.WorldMap.Spawned.size(), 1u);
    EXPECT_EQ(H.WorldMap.Spawned[0].type, "w1");
}

TEST_F(AppControllerDispatchTest, AGetAnswerWithNoPendingItemSendsNothing) {
    // No TakeItem was raised before, so neither the success nor the failure has an item to
    // complete.
    H.Receive(R"({"a":"get","r":"1"})");
    H.Receive(R"({"a":"get","r":"0"})");
    EXPECT_THAT(H.Sent(), IsEmpty());
    EXPECT_THAT(H.WorldMap.Removed, IsEmpty());
}

TEST_F(AppControllerDispatchTest, AGetAnswerCompletesThePendingItemOnceAndAFailedOneDropsIt) {
    // The id is derived from x and z alone; the height, the middle value of the raised position,
    // has no part in it. Both the message and the map removal must carry this same number.
    const int id = Environment::Map::Object::MapObjectBase::GetId(12.5f, -40.0f);
    H.LocalPlayer.TakeItem.Raise({12.5f, 0.0f, -40.0f});
    H.Receive(R"({"a":"get","r":"1"})");
    EXPECT_THAT(H.Sent(), ElementsAre(R"({"cmd":"msg","ch":"kelvo","msg":{"act":"coll","itemid":)" +
                                      std::to_string(id) + "}}"));
    ASSERT_EQ(H.WorldMap.Removed.size(), 1u);
    EXPECT_EQ(H.WorldMap.Removed[0].Id, id);
    // The collector's own map uses the same 0.7 delay that the relay test expects on another
    // player's map.
    EXPECT_FLOAT_EQ(H.WorldMap.Removed[0].Delay, 0.7f);

    // Without clearing, the first collect message would still be in the list and the check for a
    // second one would be useless.
    H.ClearSent();
    H.Receive(R"({"a":"get","r":"1"})");
    EXPECT_THAT(H.Sent(), IsEmpty()) << "the item was completed already";

    // A second item becomes pending, the failed answer forgets it, and the success after that
    // finds nothing. The removal count therefore stays at 1, which is the first item.
    H.LocalPlayer.TakeItem.Raise({1.0f, 0.0f, 2.0f});
    H.Receive(R"({"a":"get","r":"0","err":"too far"})");
    H.Receive(R"({"a":"get","r":"1"})");
    EXPECT_THAT(H.Sent(), IsEmpty()) << "a failed get forgets the pending item";
    EXPECT_EQ(H.WorldMap.Removed.size(), 1u);
}

TEST_F(AppControllerDispatchTest, MapAndSpawnPlaceEveryRowInOrder) {
    // Coordinates may arrive as numbers or as numeric text: ["3.5","4","k2"] has to give the same
    // kind of row as [1,2,"w1"].
    H.Receive(R"({"a":"map","r":"1","items":[[1,2,"w1"],["3.5","4","k2"]],"chunk":[0,0]})");
    // A failed map answer places none of its rows. If it did, the row at 9,9 would be the third
    // one spawned instead of "m1".
    H.Receive(R"({"a":"map","r":"0","items":[[9,9,"w1"]]})");
    H.Receive(R"({"cmd":"spawn","items":[[5,6,"m1"]]})");
    ASSERT_EQ(H.WorldMap.Spawned.size(), 3u);
    EXPECT_EQ(H.WorldMap.Spawned[0], (TuvraClient::Network::Responses::ItemRow{1.0f, 2.0f, "w1"}));
    EXPECT_EQ(H.WorldMap.Spawned[1], (TuvraClient::Network::Responses::ItemRow{3.5f, 4.0f, "k2"}));
    EXPECT_EQ(H.WorldMap.Spawned[2].type, "m1");
}

TEST_F(AppControllerDispatchTest, ABadRowStopsItsAnswerButNotTheOtherTests) {
    // Rows are placed as they are read. The first lands on the map, the one-element row ends the
    // reading, and [3,4,"w2"] is never reached, hence one spawn. The text of the answer is shown
    // all the same.
    H.Receive(R"({"a":"map","r":"1","txt":"Here.","items":[[1,2,"w1"],[1],[3,4,"w2"]]})");
    EXPECT_EQ(H.WorldMap.Spawned.size(), 1u);
    EXPECT_THAT(H.Popup.Shown, ElementsAre("Here."));
}

TEST_F(AppControllerDispatchTest, AScanAnswerShowsTheSearchCountdown) {
    H.Receive(R"({"a":"scan","r":"1","items":[],"tm":12})");
    // States are compared by address, so this checks for the very state object held by the
    // harness.
    EXPECT_EQ(H.State(), &H.States.States.Progress);
    EXPECT_EQ(H.Progress.Title, "ИДЕТ\nПОИСК");
    EXPECT_FLOAT_EQ(H.Progress.Time, 12.0f);
}

// Body is inserted unquoted as the value of "msg", so an object is written as it is and a plain
// chat text must bring its own JSON quotes.
struct RelayCase {
    std::string Name;
    std::string Body;
    std::vector<Removal> Removed;
    std::vector<TreeLevel> Levels;
};

class AppControllerRelayTest : public testing::TestWithParam<RelayCase> {};

TEST_P(AppControllerRelayTest, ChangesTheMapAsTheOtherPlayerDid) {
    ControllerHarness h;
    h.EnterWorld("42");
    h.Receive(R"({"cmd":"msg","fid":"7","msg":)" + GetParam().Body + "}");
    EXPECT_EQ(h.WorldMap.Removed, GetParam().Removed);
    EXPECT_EQ(h.WorldMap.TreeLevels, GetParam().Levels);
    // Applying another player's change sends nothing; otherwise two clients could keep echoing the
    // same change to each other.
    EXPECT_THAT(h.Sent(), IsEmpty());
}

// For "crstate" the "done" flag decides: with 1 the tree is removed with no delay and its level 3
// is not applied, with 0 the tree stays and gets level 2. A collected item waits 0.7 before it
// goes. Unknown acts and bodies that are not objects leave the map alone.
INSTANTIATE_TEST_SUITE_P(
    , AppControllerRelayTest,
    testing::Values(
        RelayCase{
            "FelledTreeGoesAtOnce", R"({"act":"crstate","itemid":55,"level":3,"done":1})", {{55, 0.0f}}, {}},
        RelayCase{"ChoppedTreeShrinks", R"({"act":"crstate","itemid":55,"level":2,"done":0})", {}, {{55, 2}}},
        RelayCase{"CollectedItemGoesAfterTheTakeDelay", R"({"act":"coll","itemid":77})", {{77, 0.7f}}, {}},
        RelayCase{"UnknownAct", R"({"act":"dance","itemid":77})", {}, {}},
        RelayCase{"PlainChatText", R"("hello")", {}, {}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AppControllerDispatchTest, AListRequestFromAnotherPlayerIsAnsweredWithAListRequest) {
    H.Receive(R"({"cmd":"msg","fid":"7","msg":{"act":"reqlst"}})");
    EXPECT_THAT(H.Sent(), ElementsAre(ListRequest{}.ToString()));
}

TEST_F(AppControllerDispatchTest, MoveModeAndMapChangesReachOnlyTheSendingPlayer) {
    // Two players are listed so that eve can show whether a message meant for bob leaks to others.
    H.Receive(R"({"cmd":"list","ulist":[["7","bob",5,2,1,0,"a"],["8","eve",5,2,1,0,"a"]]})");
    H.Receive(R"({"cmd":"msg","fid":"7","msg":{"act":"mmode","mode":1}})");
    H.Receive(R"({"cmd":"msg","fid":"7","msg":{"act":"chmap","map":3}})");
    // Sender 99 is not in the list, and the next message has no sender at all. Neither may touch
    // bob or eve.
    H.Receive(R"({"cmd":"msg","fid":"99","msg":{"act":"chmap","map":2}})");
    H.Receive(R"({"cmd":"msg","msg":{"act":"mmode","mode":1}})");

    // Players are created in list order, so index 0 is "7". The reference is read again after the
    // last message, which shows that the existing player is updated rather than replaced.
    const auto& bob = *H.NetworkPlayers.Created.at(0);
    const auto& eve = *H.NetworkPlayers.Created.at(1);
    EXPECT_TRUE(bob.Running);
    EXPECT_EQ(bob.Map, 3);
    EXPECT_FALSE(eve.Running);
    EXPECT_EQ(eve.Map, 0);
    EXPECT_THAT(H.Logger.Lines, testing::Contains("Network player 7 changed map to 3"));

    H.Receive(R"({"cmd":"msg","fid":"7","msg":{"act":"mmode","mode":0}})");
    EXPECT_FALSE(bob.Running);
}

TEST_F(AppControllerDispatchTest, EnteringMagicOrAbilitiesAsksForTheSpellsEachTime) {
    auto& fsm = H.States.Fsm;
    auto& states = H.States.States;
    fsm.ChangeState(states.Magic);
    // Going back first makes the next change a real second entry into Magic. The three expected
    // requests are Magic, Magic again and Abils; Bag and Gameplay add none.
    fsm.ChangeState(fsm.PrevState());
    fsm.ChangeState(states.Magic);
    fsm.ChangeState(states.Abils);
    fsm.ChangeState(states.Bag);
    fsm.ChangeState(states.Gameplay);
    const auto magic = MagicRequest{}.ToString();
    EXPECT_THAT(H.Sent(), ElementsAre(magic, magic, magic));
}

// The controller's router is shared: a subscriber registered after composition sees each message once
// the controller's own dispatch has handled it, and stops seeing messages when it unregisters.
TEST_F(AppControllerDispatchTest, OtherSubscribersOfTheRouterSeeAMessageAfterTheControllersDispatch) {
    using TuvraClient::Network::MessageSelector;
    // Each call notes how many players are listed at that moment. A value of 2 means the
    // controller had already filled its registry; a subscriber running ahead of it would have
    // noted 0.
    std::vector<std::size_t> listedWhenSeen;
    // The callback writes to listedWhenSeen by reference, so the vector has to outlive the
    // subscription.
    auto registration =
        H.Controller->Router().Subscribe(MessageSelector::Command("list"), [&](const auto&, const auto&) {
            listedWhenSeen.push_back(H.Controller->RemotePlayers().Listed().size());
        });

    H.Receive(R"({"cmd":"list","ulist":[["7","bob",5,2,1,0,"a"],["8","eve",5,2,1,0,"a"]]})");
    registration.Reset();
    // The registry shrinks to one player although nothing is noted any more, so ending the
    // subscription leaves the controller's own handling intact. It also shows that a new list
    // drops players it does not name.
    H.Receive(R"({"cmd":"list","ulist":[["7","bob",5,2,1,0,"a"]]})");

    EXPECT_THAT(listedWhenSeen, ElementsAre(2u));
    ASSERT_EQ(H.Controller->RemotePlayers().Listed().size(), 1u);
    EXPECT_NE(H.Controller->RemotePlayers().Find("7"), nullptr);
    EXPECT_EQ(H.Controller->RemotePlayers().Find("8"), nullptr);
}

} // namespace
} // namespace ControllerTest
