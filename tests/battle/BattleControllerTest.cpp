/*
 * Checks how the battle controller turns calls from the screen into requests, and server messages
 * into state changes and events. The tests drive one controller over the fixture's session, then
 * read requests back through TakeSent or TakeSentCommands, or collect events in local lists. Order
 * matters: a state message sets the battle id that later requests carry, clears the selected
 * opponent and ends a pending cell spell. The parameterised suites run one body over a table of
 * turns, spell endings, state messages or answers, and a last fixture builds the controller with
 * battles disabled.
 */
#include "battle/BattleController.h"

#include "BattleTestSupport.h"
#include "network/requests/BattleRequests.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace BattleTests {
namespace {

using TuvraClient::Battle::BattleController;
using TuvraClient::Battle::TurnData;
using TuvraClient::Network::IntPoint;
using TuvraClient::Network::Requests::CapitulateRequest;
using TuvraClient::Network::Requests::MoveRequest;
using TuvraClient::Network::Requests::TurnRequest;
using TuvraClient::Network::Responses::Player;

// The id b7 is repeated in the expectations of the request tests, so the two must change together.
constexpr const char* StateMessage =
    R"({"cmd":"battle_update","bid":"b7","round":3,"timer":20,"unbs":[{"id":"u1","sd":0},{"id":"u2","sd":1}]})";

class BattleControllerTest : public BattleFixture {
protected:
    // The default argument serves the suites that need a working battle; DisabledBattleTest passes
    // true instead. The controller is built here, before the body of any derived fixture runs.
    explicit BattleControllerTest(bool disableBattle = false)
        : Controller({*Net.Session, Magic, Fsm, Battle, disableBattle}) {}

    // Only the id is filled in, which is enough for selection and for enemy spells; the other
    // fields keep their defaults.
    Player Fighter(const std::string& id) {
        Player player;
        player.id = id;
        return player;
    }

    BattleController Controller;
};

// The eight slot fields of a turn, in one comparable shape.
struct TurnSlots {
    // The first digit is the hand, 0 for left and 1 for right, and the second is the slot within
    // that hand. "at" fields hold hits and "bl" fields blocks; nullopt means the slot was not
    // filled.
    std::optional<std::string> at00, at01, at10, at11, bl00, bl01, bl10, bl11;
    // Comparing all the slots at once also catches a part that lands in a slot expected to stay
    // empty.
    bool operator==(const TurnSlots&) const = default;
};

// The values are matched by position, so their order must follow the declaration order in
// TurnSlots.
TurnSlots SlotsOf(const TurnRequest& request) {
    return {request.at00, request.at01, request.at10, request.at11,
            request.bl00, request.bl01, request.bl10, request.bl11};
}

struct TurnCase {
    const char* Name;
    TurnData Data;
    TurnSlots Expected;
};

// Parts are numbered from 1 while the flags are indexed from 0, so {2, 5} sets flags[1] and
// flags[4]. A part must lie between 1 and the number of flags, as the index is not checked.
TurnData::Parts PartsOf(std::initializer_list<int> parts) {
    TurnData::Parts flags{};
    for (int part : parts) {
        flags[static_cast<std::size_t>(part - 1)] = true;
    }
    return flags;
}

class TurnSlotTest : public BattleControllerTest, public ::testing::WithParamInterface<TurnCase> {};

// No state message comes first, so the battle id is left out of the checks and only the command
// and the slots count.
TEST_P(TurnSlotTest, ChosenPartsFillTheSlotsOfTheirHandInOrder) {
    Controller.Turn(GetParam().Data);
    const std::vector<TurnRequest> sent = TakeSent<TurnRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "turn");
    EXPECT_EQ(SlotsOf(sent[0]), GetParam().Expected);
}

// Slots are filled in rising part order, alternating between 0 and 1. For left hits {1, 3, 5}, 1
// goes to at00, 3 to at01, and 5 replaces the 1 in at00, which leaves "5" and "3". Slots not named
// in an expectation are nullopt and must be unset in the request. The Name fields become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnSlotTest,
    ::testing::Values(
        TurnCase{"LeftHitsAndRightBlock",
                 {.LeftHit = PartsOf({2, 5}), .RightBlock = PartsOf({1})},
                 {.at00 = "2", .at01 = "5", .bl10 = "1"}},
        TurnCase{"RightHitAndLeftBlocks",
                 {.RightHit = PartsOf({4}), .LeftBlock = PartsOf({1, 3})},
                 {.at10 = "4", .bl00 = "1", .bl01 = "3"}},
        // A third part overwrites slot 0 and a fourth slot 1.
        TurnCase{"FourBlocksOfOneHand", {.RightBlock = PartsOf({1, 2, 3, 4})}, {.bl10 = "3", .bl11 = "4"}},
        TurnCase{"ThreeHitsOfOneHand", {.LeftHit = PartsOf({1, 3, 5})}, {.at00 = "5", .at01 = "3"}},
        TurnCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.Name; });

// Three turns are sent: before a selection, after choosing u2, and after a second state. Only the
// middle one names an enemy, while the battle id survives because the second state brings the same
// one.
TEST_F(BattleControllerTest, TurnCarriesTheBattleAndTheSelectedOpponentUntilTheNextState) {
    Net.Receive(StateMessage);
    Controller.Turn({});
    Controller.SelectPlayer(Fighter("u2"));
    Controller.Turn({});
    Net.Receive(StateMessage);
    Controller.Turn({});

    const std::vector<TurnRequest> sent = TakeSent<TurnRequest>();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].bid, "b7");
    EXPECT_EQ(sent[0].enemy, std::nullopt);
    EXPECT_EQ(sent[1].enemy, "u2");
    // A new state leaves no opponent selected.
    EXPECT_EQ(sent[2].enemy, std::nullopt);
    EXPECT_EQ(sent[2].bid, "b7");
}

// The negative y shows that the sign is kept and that the controller passes the cell on without a
// range check.
TEST_F(BattleControllerTest, MoveSendsTheCellAsDecimalText) {
    Net.Receive(StateMessage);
    Controller.Move({3, -1});
    const std::vector<MoveRequest> sent = TakeSent<MoveRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "move");
    EXPECT_EQ(sent[0].bid, "b7");
    EXPECT_EQ(sent[0].x, "3");
    EXPECT_EQ(sent[0].y, "-1");
}

TEST_F(BattleControllerTest, CapitulateNamesTheBattle) {
    Net.Receive(StateMessage);
    Controller.Capitulate();
    const std::vector<CapitulateRequest> sent = TakeSent<CapitulateRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "capitulate");
    EXPECT_EQ(sent[0].bid, "b7");
}

TEST_F(BattleControllerTest, WithoutAPendingSpellAnObstacleTapDoesNothing) {
    Controller.ObstacleClicked({1, 1});
    EXPECT_TRUE(Net.Sent().empty());
}

// A cell spell takes every cell and obstacle tap, more than once, until a state or a "cast" answer.
struct SpellEndCase {
    const char* Name;
    const char* Message;
};

class PendingCellSpellTest : public BattleControllerTest, public ::testing::WithParamInterface<SpellEndCase> {
protected:
    // Stands for the panel asking for a cell: the callback handed over here is what the controller
    // calls on later taps. The base class has already built the controller, so it is there to take
    // the request before the test body starts.
    PendingCellSpellTest() {
        Magic.SelectCellToCast.Raise([this](IntPoint cell) { Cast.push_back(cell); });
    }
    std::vector<IntPoint> Cast;
};

// The three taps before the message all reach the callback, the repeated cell {2, 3} included, and
// send no move.
TEST_P(PendingCellSpellTest, TakesCellAndObstacleTapsUntilItEnds) {
    Controller.Move({2, 3});
    Controller.ObstacleClicked({4, 0});
    Controller.Move({2, 3});
    EXPECT_EQ(Cast, (std::vector<IntPoint>{{2, 3}, {4, 0}, {2, 3}}));
    EXPECT_TRUE(TakeSentCommands().empty());

    Net.Receive(GetParam().Message);
    Controller.Move({1, 0});
    Controller.ObstacleClicked({4, 0});
    // After the end the callback count stays at 3. Of the two later taps only the one on a free
    // cell sends a command, so the list holds a single "move".
    EXPECT_EQ(Cast.size(), 3u);
    EXPECT_EQ(TakeSentCommands(), std::vector<std::string>{"move"});
}

// A failed cast answer ends the spell just as a successful one does, so a player whose cast was
// refused has to start it again.
INSTANTIATE_TEST_SUITE_P(Ends, PendingCellSpellTest,
                         ::testing::Values(SpellEndCase{"NewState", StateMessage},
                                           SpellEndCase{"CastAnswer", R"({"a":"cast","r":"1"})"},
                                           SpellEndCase{"FailedCastAnswer", R"({"a":"cast","r":"0"})"}),
                         [](const ::testing::TestParamInfo<SpellEndCase>& info) { return info.param.Name; });

// The spell and the selection are separate outcomes of one tap. u2 and u3 reach both; the cast
// answer then ends the spell, so u4 is only selected. An enemy spell, like a cell spell, survives
// its first use.
TEST_F(BattleControllerTest, SelectingAFighterFeedsAPendingEnemySpellAndTellsTheSelection) {
    std::vector<std::string> cast;
    std::vector<std::string> selected;
    Magic.SelectEnemyToCast.Raise([&cast](const std::string& id) { cast.push_back(id); });
    auto subscription = Controller.PlayerSelected.SubscribeScoped(
        [&selected](const Player& p) { selected.push_back(*p.id); });

    Controller.SelectPlayer(Fighter("u2"));
    Controller.SelectPlayer(Fighter("u3"));
    Net.Receive(R"({"a":"cast","r":"1"})");
    Controller.SelectPlayer(Fighter("u4"));

    EXPECT_EQ(cast, (std::vector<std::string>{"u2", "u3"}));
    EXPECT_EQ(selected, (std::vector<std::string>{"u2", "u3", "u4"}));
    EXPECT_EQ(Controller.SelectedPlayerId(), "u4");
}

// Which messages carry a battle state: each one switches from the bag state to the battle state once
// and reaches UpdateState.
struct StateMessageCase {
    const char* Name;
    const char* Message;
    bool CarriesState;
};

class BattleStateMessageTest : public BattleControllerTest,
                               public ::testing::WithParamInterface<StateMessageCase> {};

TEST_P(BattleStateMessageTest, SwitchesIntoTheBattleStateAndHandsTheStateOn) {
    std::vector<std::string> states;
    // A state without an id would show up as an empty entry, so it could not pass for a missing
    // event.
    auto subscription = Controller.UpdateState.SubscribeScoped(
        [&states](const BattleController::BattleState& state) { states.push_back(state.bid.value_or("")); });

    Net.Receive(GetParam().Message);
    // The same message is sent twice to tell the two effects apart: the battle state is entered
    // once, but UpdateState is raised both times.
    Net.Receive(GetParam().Message);

    const bool carries = GetParam().CarriesState;
    EXPECT_EQ(Fsm.IsCurrent(Battle), carries);
    EXPECT_EQ(Battle.Entered, carries ? 1 : 0);
    EXPECT_EQ(states, (carries ? std::vector<std::string>{"b1", "b1"} : std::vector<std::string>{}));
    // A message that carries no state must leave the battle id unset as well.
    EXPECT_EQ(Controller.BattleId(), carries ? std::optional<std::string>("b1") : std::nullopt);
}

// A status reply is recognised by its "a" field and needs a successful result, while the pushed
// messages are recognised by "cmd". The similar command battle_over shows that a shared prefix is
// not enough.
INSTANTIATE_TEST_SUITE_P(
    Messages, BattleStateMessageTest,
    ::testing::Values(StateMessageCase{"Init", R"({"cmd":"battle_init","bid":"b1"})", true},
                      StateMessageCase{"Event", R"({"cmd":"battle_event","bid":"b1"})", true},
                      StateMessageCase{"End", R"({"cmd":"battle_end","bid":"b1"})", true},
                      StateMessageCase{"Update", R"({"cmd":"battle_update","bid":"b1"})", true},
                      StateMessageCase{"Status", R"({"a":"status_battle","r":"1","bid":"b1"})", true},
                      StateMessageCase{"FailedStatus", R"({"a":"status_battle","r":"0","bid":"b1"})", false},
                      StateMessageCase{"OtherCommand", R"({"cmd":"battle_over","bid":"b1"})", false},
                      // A state field of the wrong kind: the message is logged and dropped.
                      StateMessageCase{"Unreadable", R"({"cmd":"battle_update","bid":"b1","round":"x"})",
                                       false}),
    [](const ::testing::TestParamInfo<StateMessageCase>& info) { return info.param.Name; });

// Raised lists the expected TurnSent values in order; an empty list means the event must not be
// raised.
struct AnswerCase {
    const char* Message;
    std::vector<bool> Raised;
};

class TurnAnswerTest : public BattleControllerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TurnAnswerTest, TurnAndMoveAnswersTellTheirSuccess) {
    std::vector<bool> raised;
    auto subscription = Controller.TurnSent.SubscribeScoped([&raised](bool ok) { raised.push_back(ok); });
    Net.Receive(GetParam().Message);
    EXPECT_EQ(raised, GetParam().Raised);
    // An answer is no battle state, so even a successful one must not switch the screen.
    EXPECT_FALSE(Fsm.IsCurrent(Battle));
}

// The result may come as text or as a number, since "r":1 counts as success just like "r":"1". A
// capitulate answer raises nothing.
INSTANTIATE_TEST_SUITE_P(Answers, TurnAnswerTest,
                         ::testing::Values(AnswerCase{R"({"a":"turn","r":"1"})", {true}},
                                           AnswerCase{R"({"a":"turn","r":"0","err":"x"})", {false}},
                                           AnswerCase{R"({"a":"move","r":1})", {true}},
                                           AnswerCase{R"({"a":"move","r":"0"})", {false}},
                                           AnswerCase{R"({"a":"capitulate","r":"1"})", {}}));

class DisabledBattleTest : public BattleControllerTest {
protected:
    DisabledBattleTest() : BattleControllerTest(true) {}
};

// Both messages would raise an event in an enabled controller, UpdateState for the first and
// TurnSent for the second. One counter covers the two, and the machine must still be in the bag
// state.
TEST_F(DisabledBattleTest, EveryMessageIsIgnored) {
    int events = 0;
    auto states = Controller.UpdateState.SubscribeScoped([&events](const auto&) { ++events; });
    auto turns = Controller.TurnSent.SubscribeScoped([&events](bool) { ++events; });
    Net.Receive(StateMessage);
    Net.Receive(R"({"a":"turn","r":"1"})");
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(Fsm.IsCurrent(Bag));
}

} // namespace
} // namespace BattleTests
