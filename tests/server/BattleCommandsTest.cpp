/*
 * Drives a server's battle commands from the outside: requests go in as JSON text on behalf of a
 * connection, and the messages queued for the players on the test link are parsed back and
 * checked. The helpers share that link, so reading or forgetting messages decides what the next
 * check sees. Time passes when a test sets the fixture's clock, and a round's deadline takes
 * effect when the test then calls OnTimers. Many tests start from one duel, battle b1, and follow
 * it through turns, steps, surrender or absence, with rewards read back from an inventory store in
 * a temporary folder.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "network/responses/BattleStateResponse.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"
#include "server/inventory/InventoryStore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::MoveText;
using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::BattleStateResponse;
using TuvraClient::Network::Responses::Player;
using namespace std::chrono_literals;

// A base class rather than a member of the fixture: C++ constructs bases in the order they are
// listed and before any member. The folder therefore exists when its path is passed to the
// GameServerFixture constructor, and it is destroyed after that base.
struct InventoryFolder {
    Testing::TempFolder inventoryFolder;
};

// Puts the store's file inside the given folder, which must already exist as an object with a
// valid path. The settings hold the store by shared pointer, so tests can look into it through
// Bag().
ServerSettings WithInventory(const std::filesystem::path& folder) {
    ServerSettings settings = Testing::SmallWorldSettings(3, std::chrono::seconds(90));
    settings.Inventory = std::make_shared<InventoryStore>(folder / "server.db");
    return settings;
}

// Gives nullptr both for a list the message did not carry and for an id that is not in it. The
// pointer leads into the caller's vector, so the parsed state must outlive it.
const Player* FighterOf(const std::optional<std::vector<Player>>& fighters, std::string_view id) {
    if (!fighters) {
        return nullptr;
    }
    for (const Player& player : *fighters) {
        if (player.id == id) {
            return &player;
        }
    }
    return nullptr;
}

// Alice (uid 100), Bob (uid 101, female, level 14) and Carol (uid 102), all on map 0 at the origin
// unless a test moves them, under the test battle rules; rewards go to a store of their own.
class BattleCommandsTest : protected InventoryFolder, public Testing::GameServerFixture {
protected:
    // The order of the bases in the class head matters here: with InventoryFolder second, Path()
    // would be called on a folder not yet constructed.
    BattleCommandsTest() : GameServerFixture(WithInventory(inventoryFolder.Path())) {}

    // Takes the first pending message as the answer, so anything queued earlier for this
    // connection has to be taken or forgotten first. With no message at all, at(0) throws and the
    // test fails.
    std::pair<std::string, std::string> Ask(ConnectionId who, const std::string& request) {
        Send(who, request);
        const Platform::Json::Node answer = link.TakeNodes(who).at(0);
        return {TextOf(answer, "r"), TextOf(answer, "err")};
    }
    // The outcome: "1", or the error text.
    std::string Outcome(ConnectionId who, const std::string& request) {
        // One string covers both results, so a table of cases can list "1" beside the refusal
        // texts.
        const auto [r, err] = Ask(who, request);
        return r == "1" ? r : err;
    }

    // Alice and Bob side by side on map 0, Alice attacking; every message so far forgotten.
    void StartDuel() {
        LogIn(Alice, "alice", "alice-pw");
        LogIn(Bob, "bob", "bob-pw", "4321");
        // Five units from Bob at the origin, well inside the reach of 20 that the attack test
        // below pins down.
        Send(Alice, MoveText(0.0f, 5.0f));
        Send(Alice, R"({"cmd":"attack","tid":"101","ch":"1"})");
        // Drops the login and attack answers and both battle_init messages, so a test's first look
        // shows only what its own commands caused.
        link.Forget();
    }

    // The battle states sent to the connection since the last look; other messages (answers, lists) are
    // left out, but `kinds` gets every message's `cmd`, or "a:" and the command answered.
    std::vector<BattleStateResponse> States(ConnectionId who, std::vector<std::string>* kinds = nullptr) {
        std::vector<BattleStateResponse> states;
        for (const std::string& text : link.Take(who)) {
            const auto envelope = APIResponse::GetResponseObject(text);
            // A message pushed by the server carries `cmd`; an answer carries the command's name
            // in `a` instead. The "a:" prefix keeps the two apart, for example "a:turn" before
            // "battle_update".
            const std::string kind = envelope.cmd ? *envelope.cmd : "a:" + envelope.a.value_or("");
            if (kinds != nullptr) {
                kinds->push_back(kind);
            }
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // status_battle answer is let through as well because it carries the battle state in
            // the answer itself.
            if (kind.rfind("battle_", 0) == 0 || envelope.a == "status_battle") {
                states.push_back(APIResponse::GetResponseOfType<BattleStateResponse>(text));
            }
        }
        return states;
    }

    // Sends the request, checks that its answer comes first and is a success, and gives the battle states
    // that follow it.
    std::vector<BattleStateResponse> Answered(ConnectionId who, const std::string& request) {
        // Unlike States, this does not filter by kind: whatever follows the answer counts as a
        // battle state. An empty result is possible, so callers check the size before indexing.
        Send(who, request);
        std::vector<std::string> texts = link.Take(who);
        std::vector<BattleStateResponse> states;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto message = APIResponse::GetResponseOfType<BattleStateResponse>(texts[i]);
            if (i == 0) {
                // EXPECT rather than ASSERT, because the fatal googletest checks can be used only
                // in functions returning void.
                EXPECT_TRUE(message.a && message.Success()) << texts[i];
            } else {
                states.push_back(message);
            }
        }
        return states;
    }

    // The slots are a ready piece of JSON, spliced in unchanged. Turn(R"("at00":"1")") gives
    // {"cmd":"turn","bid":"b1","at00":"1","ch":"1"}, so the piece must have no comma at either
    // end.
    static std::string Turn(const std::string& slots, const std::string& bid = "b1") {
        return R"({"cmd":"turn","bid":")" + bid + R"(",)" + slots + R"(,"ch":"1"})";
    }

    std::shared_ptr<InventoryStore> Bag() { return settings.Inventory; }
};

TEST_F(BattleCommandsTest, AnAttackNeedsAnotherFreePlayerOnlineOnTheSameMapWithinReach) {
    LogIn(Alice, "alice", "alice-pw"); // map 1
    LogIn(Bob, "bob", "bob-pw", "4321");
    const std::string attackBob = R"({"cmd":"attack","tid":"101","ch":"1"})";
    struct Case {
        const char* Name;
        float X, Z;
        int Map;
        std::string Request;
        std::string Outcome;
    };
    // The order counts, as the cases share one server. "Just within reach" opens the battle that
    // "already fighting" needs. The reach is 20 inclusive: 12 and 16 give the square root of 144 +
    // 256, exactly 20, while 12 and 16.01 give slightly more.
    const Case cases[] = {
        {"offline", 0, 0, 0, R"({"cmd":"attack","tid":"102","ch":"1"})", "Игрок не в сети"},
        {"unknown", 0, 0, 0, R"({"cmd":"attack","tid":"999","ch":"1"})", "Игрок не в сети"},
        {"no target", 0, 0, 0, R"({"cmd":"attack","ch":"1"})", "Игрок не в сети"},
        {"herself", 0, 0, 0, R"({"cmd":"attack","tid":"100","ch":"1"})", "Нельзя напасть на себя"},
        {"another map", 0, 0, 1, attackBob, "Игрок на другой карте"},
        {"just too far", 12.0f, 16.01f, 0, attackBob, "Игрок слишком далеко"},
        {"just within reach", 12.0f, 16.0f, 0, attackBob, "1"},
        {"already fighting", 0, 0, 0, attackBob, "Вы уже в бою"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Places Alice for the case; the answer to the move is then forgotten, since Outcome would
        // otherwise read it as the answer to the attack.
        Send(Alice, MoveText(c.X, c.Z, c.Map));
        link.Forget();
        EXPECT_EQ(Outcome(Alice, c.Request), c.Outcome);
    }
    // A running battle blocks its fighters in both roles: Bob can neither be attacked by a third
    // player nor open a fight himself.
    LogIn(Carol, "carol", "carol-pw");
    EXPECT_EQ(Outcome(Carol, attackBob), "Игрок уже в бою");
    EXPECT_EQ(Outcome(Bob, R"({"cmd":"start_robbery","ch":"1"})"), "Вы уже в бою");
}

TEST_F(BattleCommandsTest, AnAttackAnswersThenShowsBothTheSameBattleEachWithItsOwnSideAsZero) {
    LogIn(Alice, "alice", "alice-pw");
    LogIn(Bob, "bob", "bob-pw", "4321");
    Send(Alice, MoveText(0.0f, 5.0f));
    link.Forget();
    Send(Alice, R"({"cmd":"attack","tid":"101","ch":"1"})");
    std::vector<std::string> aliceKinds;
    std::vector<std::string> bobKinds;
    const std::vector<BattleStateResponse> alice = States(Alice, &aliceKinds);
    const std::vector<BattleStateResponse> bob = States(Bob, &bobKinds);
    // The attacker gets her answer before the opening state. Bob asked for nothing, so he gets the
    // state alone.
    EXPECT_EQ(aliceKinds, (std::vector<std::string>{"a:attack", "battle_init"}));
    EXPECT_EQ(bobKinds, (std::vector<std::string>{"battle_init"}));
    ASSERT_EQ(alice.size(), 1u);
    ASSERT_EQ(bob.size(), 1u);

    // These fields do not depend on who is looking; the sides checked after the loop do.
    for (const BattleStateResponse* state : {&alice[0], &bob[0]}) {
        EXPECT_EQ(state->bid, "b1");
        EXPECT_EQ(state->type, 0);
        EXPECT_EQ(state->fldx, 7);
        EXPECT_EQ(state->fldy, 5);
        EXPECT_EQ(state->round, 1);
        EXPECT_EQ(state->timer, 30);
        ASSERT_TRUE(state->obsts && state->obsts->size() == 1);
        EXPECT_EQ((*state->obsts)[0].x, 2);
        EXPECT_EQ((*state->obsts)[0].y, 1);
        ASSERT_TRUE(state->unbs && state->unbs->size() == 2);
        EXPECT_TRUE(state->deads && state->deads->empty());
        ASSERT_TRUE(state->log && state->log->size() == 1);
        EXPECT_EQ((*state->log)[0],
                  (std::vector<std::string>{
                      "12:05", "Бой начался: <color=red>alice</color> против <color=red>bob</color>."}));
    }
    // `sd` is relative to the receiver: one's own fighter is on side 0 and the opponent on side 1.
    // The same Bob is therefore 1 in Alice's message and 0 in his own.
    EXPECT_EQ(FighterOf(alice[0].unbs, "100")->sd, 0);
    EXPECT_EQ(FighterOf(alice[0].unbs, "101")->sd, 1);
    EXPECT_EQ(FighterOf(bob[0].unbs, "101")->sd, 0);
    EXPECT_EQ(FighterOf(bob[0].unbs, "100")->sd, 1);

    const Player& seenBob = *FighterOf(alice[0].unbs, "101");
    EXPECT_EQ(seenBob.nk, "bob");
    EXPECT_EQ(seenBob.pic, "pics/fighter_f");
    EXPECT_EQ(seenBob.lpc, "weapon_dagger");
    EXPECT_EQ(seenBob.rpc, "weapon_sword");
    EXPECT_EQ(seenBob.x, 4);
    EXPECT_EQ(seenBob.y, 2);
    EXPECT_EQ(seenBob.inj, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(seenBob.hp, 100);
    EXPECT_EQ(seenBob.mhp, 100);
    EXPECT_EQ(seenBob.mp, 50);
    EXPECT_EQ(seenBob.lvl, 14);
    EXPECT_EQ(seenBob.rc, 2);
    EXPECT_EQ(seenBob.acclvl, 8);
    EXPECT_EQ(FighterOf(alice[0].unbs, "100")->x, 2);
}

TEST_F(BattleCommandsTest, TheRoundIsFoughtOnceBothHaveChosenAndBothGetTheUpdate) {
    StartDuel();
    // Alice strikes part 1 with the right hand and part 3 with the left. One choice of two does
    // not close the round, so Bob hears nothing yet.
    EXPECT_EQ(Outcome(Alice, Turn(R"("enemy":"101","at10":"1","at00":"3")")), "1");
    EXPECT_TRUE(link.Take(Bob).empty());
    // Bob covers parts 1 and 2. The right-hand hit on part 1 is stopped, and the left-hand hit on
    // part 3 lands for 4, leaving 100 - 4 = 96.
    Send(Bob, Turn(R"("bl00":"1","bl10":"2")"));
    std::vector<std::string> bobKinds;
    const std::vector<BattleStateResponse> bob = States(Bob, &bobKinds);
    const std::vector<BattleStateResponse> alice = States(Alice);
    EXPECT_EQ(bobKinds, (std::vector<std::string>{"a:turn", "battle_update"}));
    ASSERT_EQ(alice.size(), 1u);
    ASSERT_EQ(bob.size(), 1u);
    for (const BattleStateResponse* state : {&alice[0], &bob[0]}) {
        EXPECT_EQ(state->round, 2);
        EXPECT_EQ(state->timer, 30);
        const Player& hurt = *FighterOf(state->unbs, "101");
        EXPECT_EQ(hurt.hp, 96);
        // Part n is counted at index n - 1, so the wound to part 3 shows in the third place.
        EXPECT_EQ(hurt.inj, (std::vector<int>{0, 0, 1, 0, 0}));
        ASSERT_TRUE(state->log);
        EXPECT_EQ(state->log->size(), 4u); // the start, the round, one blocked and one wounding hit
    }
}

TEST_F(BattleCommandsTest, ImpossibleTurnsAndTurnsForAnotherBattleAreRefused) {
    StartDuel();
    LogIn(Carol, "carol", "carol-pw");
    struct Case {
        ConnectionId Who;
        std::string Request;
        std::string Outcome;
    };
    // The cases show the order of the checks: first that the battle exists, with a missing `bid`
    // treated like an unknown one, then that the sender fights in it, and then the turn or step
    // itself. The two over-limit turns are two hits with one block, and one hit with three blocks.
    const Case cases[] = {
        {Alice, Turn(R"("at00":"1")", "b7"), "Такого боя нет"},
        {Alice, R"({"cmd":"turn","at00":"1","ch":"1"})", "Такого боя нет"},
        {Carol, Turn(R"("at00":"1")"), "Это не ваш бой"},
        {Alice, Turn(R"("at00":"1","at01":"2","bl00":"3")"),
         "Можно выбрать один удар и до двух блоков, два удара без блоков или до четырёх блоков"},
        {Alice, Turn(R"("at00":"1","bl00":"2","bl01":"3","bl10":"4")"),
         "Можно выбрать один удар и до двух блоков, два удара без блоков или до четырёх блоков"},
        {Alice, Turn(R"("at00":"9")"), "Неверная часть тела"},
        {Alice, Turn(R"("enemy":"100","at00":"1")"), "Такого противника в бою нет"},
        {Alice, R"({"cmd":"move","bid":"b1","x":"one","y":"2","ch":"1"})", "Неверная клетка"},
        {Carol, R"({"cmd":"capitulate","bid":"b1","ch":"1"})", "Это не ваш бой"},
        {Carol, R"({"cmd":"status_battle","bid":"b1","ch":"1"})", "Это не ваш бой"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request);
        EXPECT_EQ(Outcome(c.Who, c.Request), c.Outcome);
    }
    EXPECT_TRUE(link.Take(Bob).empty()); // nothing was fought
}

TEST_F(BattleCommandsTest, ARoundRunsOutOnTheHandClockWithNoTrafficAndWhoChoseNothingOnlyTakesHits) {
    StartDuel();
    const auto start = clock.Time;
    ASSERT_EQ(Outcome(Alice, Turn(R"("at10":"2")")), "1");
    // The server reports when it next needs waking. With one fighter still undecided, that is the
    // end of the round, 30 seconds after the duel began.
    EXPECT_EQ(server.NextTimer(), start + 30s);
    // One second early, OnTimers must leave the round open; at exactly 30 seconds it must close
    // it.
    clock.Time = start + 29s;
    server.OnTimers();
    EXPECT_TRUE(link.Take(Bob).empty());
    clock.Time = start + 30s;
    server.OnTimers();
    for (const ConnectionId who : {Alice, Bob}) {
        const std::vector<BattleStateResponse> states = States(who);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].cmd, "battle_update");
        EXPECT_EQ(states[0].round, 2);
        // The right-hand hit takes 10 from Bob, who blocked nothing. His missing choice also means
        // no blow in return, so Alice stays at 100.
        EXPECT_EQ(FighterOf(states[0].unbs, "101")->hp, 90);
        EXPECT_EQ(FighterOf(states[0].unbs, "100")->hp, 100);
    }
    // The new round gets a full 30 seconds of its own, counted from the moment the last one was
    // fought.
    EXPECT_EQ(server.NextTimer(), start + 60s);
}

TEST_F(BattleCommandsTest, SurrenderEndsTheBattleForBothAndTheWinnerFindsTheRewardInTheBag) {
    StartDuel();
    Send(Bob, R"({"cmd":"capitulate","bid":"b1","ch":"1"})");
    std::vector<std::string> bobKinds;
    const std::vector<BattleStateResponse> bob = States(Bob, &bobKinds);
    const std::vector<BattleStateResponse> alice = States(Alice);
    EXPECT_EQ(bobKinds, (std::vector<std::string>{"a:capitulate", "battle_end"}));
    ASSERT_EQ(alice.size(), 1u);
    EXPECT_EQ(alice[0].cmd, "battle_end");
    for (const BattleStateResponse* state : {&alice[0], &bob[0]}) {
        EXPECT_NE(FighterOf(state->deads, "101"), nullptr);
        EXPECT_NE(FighterOf(state->unbs, "100"), nullptr);
        // A log entry is a pair of time stamp and text, so index 1 is the text. The result is the
        // last entry.
        EXPECT_NE(state->log->back()[1].find("Победа: <color=red>alice</color>"), std::string::npos);
    }
    EXPECT_EQ(Bag()->Count("alice", "gold"), 10);
    EXPECT_EQ(Bag()->Count("bob", "gold"), 0);
    // Opens the same file through a second store, which shows that the reward was written to disk
    // and is not just held in the first store's memory.
    EXPECT_EQ(InventoryStore(inventoryFolder.Path() / "server.db").Count("alice", "gold"), 10);

    // A finished battle is gone: its id is unknown, no deadline is left to wake for, and its
    // fighters are free to start another.
    EXPECT_EQ(Outcome(Alice, Turn(R"("at00":"1")")), "Такого боя нет");
    EXPECT_EQ(server.NextTimer(), std::nullopt);
    EXPECT_EQ(Outcome(Bob, R"({"cmd":"start_robbery","ch":"1"})"), "1");
}

TEST_F(BattleCommandsTest, TheRobberFightsInABattleWithoutSurrenderAndChoosesItsOwnTurns) {
    LogIn(Alice, "alice", "alice-pw");
    const std::vector<BattleStateResponse> opened = Answered(Alice, R"({"cmd":"start_robbery","ch":"1"})");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, 12);
    const Player* robber = FighterOf(opened[0].unbs, "robber");
    ASSERT_NE(robber, nullptr);
    EXPECT_EQ(robber->sd, 1);
    EXPECT_EQ(robber->rc, 99);
    EXPECT_EQ(robber->nk, "Разбойник");
    EXPECT_EQ(robber->hp, 30);
    EXPECT_EQ(robber->rpc, "weapon_axe");
    EXPECT_EQ(Outcome(Alice, R"({"cmd":"capitulate","bid":"b1","ch":"1"})"), "В этом бою сдаться нельзя");

    // Her turn alone fights the round; the robber steps next to her and strikes back.
    std::optional<BattleStateResponse> last;
    // The robber's turns are drawn at random, so the number of rounds is not fixed; 40 is a cap
    // against an endless loop. The part struck cycles through 1 to 5, so no single blocked part
    // can keep stopping her. Three unblocked hits of 10 use up the robber's 30 health.
    for (int round = 0; round < 40 && !(last && last->cmd == "battle_end"); ++round) {
        const std::vector<BattleStateResponse> states =
            Answered(Alice, Turn(R"("at10":")" + std::to_string(round % 5 + 1) + R"(")"));
        ASSERT_EQ(states.size(), 1u);
        last = states[0];
        if (round == 0) {
            EXPECT_EQ(FighterOf(last->unbs, "robber")->x, 3);
        }
    }
    // Fails here if the cap was reached with the battle still open.
    ASSERT_EQ(last->cmd, "battle_end");
    EXPECT_NE(FighterOf(last->deads, "robber"), nullptr);
    // Holds whatever is drawn: Alice never blocks in this fight, and a robber's turn contains at
    // least one hit.
    EXPECT_LT(FighterOf(last->unbs, "100")->hp, 100);
    EXPECT_EQ(Bag()->Count("alice", "gold"), 10);
}

TEST_F(BattleCommandsTest, APlayerWhoDropsOutAndStaysAwayLosesWhenHisSecondRoundRunsOut) {
    StartDuel();
    const auto start = clock.Time;
    Disconnect(Bob);
    for (int round = 1; round <= 2; ++round) {
        // A block without a hit leaves Bob's health alone, so it is his absence that decides the
        // battle. Alice's answers to these turns are skipped by States.
        Send(Alice, Turn(R"("bl00":"1")"));
        clock.Time = start + 30s * round;
        server.OnTimers();
    }
    const std::vector<BattleStateResponse> alice = States(Alice);
    // The first missed round gives an ordinary update, and the second one ends the battle.
    ASSERT_EQ(alice.size(), 2u);
    EXPECT_EQ(alice[0].cmd, "battle_update");
    EXPECT_EQ(alice[1].cmd, "battle_end");
    EXPECT_NE(FighterOf(alice[1].deads, "101"), nullptr);
    EXPECT_EQ(Bag()->Count("alice", "gold"), 10);
}

TEST_F(BattleCommandsTest, APlayerBackInTheGameLearnsTheBattleAtLoginAndAsksForItsState) {
    StartDuel();
    Disconnect(Bob);
    ASSERT_EQ(Outcome(Alice, Turn(R"("at10":"4")")), "1");
    clock.Time += 30s;
    server.OnTimers(); // one round missed: he is still in
    link.Forget();

    // A new connection with the same account. The battle is found again through the player, not
    // through the old connection.
    const ConnectionId bobAgain = 7;
    Send(bobAgain, AuthText("bob", "bob-pw", "4321"));
    const auto welcome = APIResponse::GetResponseOfType<AuthResponse>(link.Take(bobAgain).at(0));
    EXPECT_EQ(welcome.bid, "b1");
    clock.Time += 5s;
    Send(bobAgain, R"({"cmd":"status_battle","bid":"b1","ch":"1"})");
    const std::vector<BattleStateResponse> states = States(bobAgain);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].a, "status_battle");
    EXPECT_TRUE(states[0].Success());
    EXPECT_EQ(states[0].round, 2);
    // Five seconds into round 2, so 30 - 5 = 25 are left.
    EXPECT_EQ(states[0].timer, 25);
    EXPECT_EQ(FighterOf(states[0].unbs, "101")->sd, 0);
    EXPECT_EQ(FighterOf(states[0].unbs, "101")->hp, 90);
    EXPECT_EQ(Outcome(bobAgain, R"({"cmd":"status_battle","bid":"b2","ch":"1"})"), "Такого боя нет");

    // Back in time, he fights on: a missed round is forgiven once he is here.
    clock.Time += 25s;
    server.OnTimers();
    EXPECT_EQ(States(bobAgain).at(0).cmd, "battle_update");
}

TEST_F(BattleCommandsTest, AStepAnswersAndShowsBothTheNewCellAtOnce) {
    StartDuel();
    // Cell (2, 1) holds the rock, and (4, 2) is two cells from Alice at (2, 2). Neither refusal
    // uses up her step for the round, as the next one succeeds.
    EXPECT_EQ(Outcome(Alice, R"({"cmd":"move","bid":"b1","x":"2","y":"1","ch":"1"})"), "Эта клетка занята");
    EXPECT_EQ(Outcome(Alice, R"({"cmd":"move","bid":"b1","x":"4","y":"2","ch":"1"})"),
              "Шагнуть можно только на соседнюю клетку");
    link.Forget();
    Send(Alice, R"({"cmd":"move","bid":"b1","x":"3","y":"2","ch":"1"})");
    std::vector<std::string> kinds;
    const std::vector<BattleStateResponse> alice = States(Alice, &kinds);
    EXPECT_EQ(kinds, (std::vector<std::string>{"a:move", "battle_update"}));
    const std::vector<BattleStateResponse> bob = States(Bob);
    ASSERT_EQ(bob.size(), 1u);
    for (const BattleStateResponse* state : {&alice.at(0), &bob[0]}) {
        // A step does not close the round; the update goes out at once with the round number
        // unchanged.
        EXPECT_EQ(state->round, 1);
        EXPECT_EQ(FighterOf(state->unbs, "100")->x, 3);
        EXPECT_EQ(FighterOf(state->unbs, "100")->y, 2);
    }
}

} // namespace
} // namespace TuvraServer
