/*
 * Tests the battle rules directly, without a server or messages. A Duel holds one battle between
 * two fighters; a round runs by giving each fighter's choice, checking that all have chosen, and
 * resolving it with a time and a function that says who is online. The battle is handed its times
 * by the tests, so deadlines and absences can be played out without waiting. The later tests cover
 * the parts a battle builds on: the hexagonal field, the reading of a turn request and the
 * robber's choice of turns and steps.
 */
#include "server/battle/Battle.h"

#include "server/TestRules.h"
#include "server/battle/BattleField.h"
#include "server/battle/FighterFactory.h"
#include "server/battle/RobberTactics.h"
#include "server/battle/TurnChoice.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using TuvraClient::Network::Requests::TurnRequest;
using namespace std::chrono_literals;

// Only the login and uid are set, so the fighters made from these accounts otherwise rest on the
// account's defaults.
Account Player(const std::string& login, const std::string& uid) {
    Account account;
    account.Login = login;
    account.Uid = uid;
    return account;
}

// Hand 0 is the left and hand 1 the right. Under the test rules an unblocked hit takes 4 with the
// left and 10 with the right.
PartChoice Left(int part) {
    return PartChoice{0, part};
}
PartChoice Right(int part) {
    return PartChoice{1, part};
}

TurnChoice Hits(std::vector<PartChoice> hits, std::vector<PartChoice> blocks = {}) {
    return TurnChoice{"", std::move(hits), std::move(blocks)};
}

// Alice (uid 100, side 0) against Bob (uid 101, side 1), both at 100 health, under the test rules.
struct Duel {
    // Alice comes first with side 0 and Bob second with side 1; WinningSide answers with these
    // numbers.
    explicit Duel(int type = 0)
        : rules(Testing::TestBattleRules()),
          battle("b1", type, rules,
                 {FighterFactory::ForPlayer(Player("alice", "100"), 0, rules),
                  FighterFactory::ForPlayer(Player("bob", "101"), 1, rules)},
                 start, 7) {}

    void Round(const TurnChoice& alice, const TurnChoice& bob) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a bad round still run and may fail too.
        ASSERT_EQ(battle.Choose("100", alice), std::nullopt);
        ASSERT_EQ(battle.Choose("101", bob), std::nullopt);
        ASSERT_TRUE(battle.AllChosen());
        // The round is resolved at `start` each time, so the clock stands still however many
        // rounds a test plays.
        battle.ResolveRound(start, everybodyOnline);
    }
    // Dereferences without a check, which holds for the two ids put in by the constructor. A
    // fighter who is out can still be found, and tests read his health and `Out` flag after the
    // defeat.
    const BattleFighter& Bob() const { return *battle.Find("101"); }
    const BattleFighter& Alice() const { return *battle.Find("100"); }
    std::string LastLine() const { return battle.Log().back().Text; }

    // Must stay declared before `battle`, as must `rules`: members are initialised in the order of
    // declaration, and the battle's initialiser uses both. The time is 09:00 UTC, which the log
    // shows as 12:00.
    Battle::TimePoint start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 9h;
    BattleRules rules;
    Battle battle;
    Battle::Presence everybodyOnline = [](const BattleFighter&) { return true; };
};

// Inheriting from Duel lets the tests use its members directly, and googletest builds a new object
// for each test, so no battle carries over.
class BattleTest : public ::testing::Test, public Duel {};

TEST_F(BattleTest, AHitOnABlockedPartIsBlockedAndAnyOtherWoundsItAndTakesTheWeaponsDamage) {
    struct Case {
        const char* Name;
        TurnChoice Alice;
        std::vector<PartChoice> BobBlocks;
        int BobHealth;
        // Index 0 stands for part 1 and index 4 for part 5; each unblocked hit adds one to its
        // part.
        std::array<int, 5> BobWounds;
        const char* LogPart;
    };
    // With both hands on part 3, Bob loses 4 + 10 and ends at 86 with two wounds there. In the
    // last case the left hit on part 4 is blocked and only the right one counts, giving 90. A
    // block stops a hit from either hand.
    const Case cases[] = {
        {"left hand, unblocked",
         Hits({Left(2)}),
         {},
         96,
         {0, 1, 0, 0, 0},
         "бьёт <color=red>bob</color> в грудь"},
        {"right hand, unblocked",
         Hits({Right(5)}),
         {Left(1)},
         90,
         {0, 0, 0, 0, 1},
         "в ноги: <color=orange>-10"},
        {"blocked by either hand",
         Hits({Right(1)}),
         {Right(2), Left(1)},
         100,
         {0, 0, 0, 0, 0},
         "<color=red>bob</color> <color=green>блокирует</color> удар <color=red>alice</color> в голову"},
        {"two hits on one part", Hits({Left(3), Right(3)}), {}, 86, {0, 0, 2, 0, 0}, "(86/100)"},
        {"one of two hits blocked", Hits({Left(4), Right(1)}), {Left(4)}, 90, {1, 0, 0, 0, 0}, "в голову"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A duel of its own for each case; the fixture's battle would carry health and wounds from
        // one case to the next.
        Duel fresh;
        fresh.Round(c.Alice, Hits({}, c.BobBlocks));
        EXPECT_EQ(fresh.Bob().Health, c.BobHealth);
        EXPECT_EQ(fresh.Bob().Wounds, c.BobWounds);
        EXPECT_EQ(fresh.Alice().Health, 100);
        bool logged = false;
        // Searches the whole log, because the place of the wanted line depends on how many hits
        // the round had.
        for (const BattleLogLine& line : fresh.battle.Log()) {
            logged = logged || line.Text.find(c.LogPart) != std::string::npos;
            EXPECT_EQ(line.Stamp, "12:00"); // Moscow time of 09:00 UTC
        }
        EXPECT_TRUE(logged) << c.LogPart;
        EXPECT_EQ(fresh.battle.Round(), 2);
    }
}

TEST_F(BattleTest, WoundsStopAtTheWorstStateAndAFighterAtNoHealthIsOutAndLoses) {
    // Four hits on the same part leave its wound count at 3, the highest state, while health goes
    // on falling: Bob is at 60 after these rounds.
    for (int round = 0; round < 4; ++round) {
        Round(Hits({Right(1)}), Hits({Left(5)}, {Left(2)}));
    }
    EXPECT_EQ(Bob().Wounds[0], 3);
    EXPECT_EQ(Alice().Wounds[4], 3);
    EXPECT_FALSE(battle.IsOver());
    // The tenth unblocked sword hit takes the last 10.
    for (int round = 0; round < 6; ++round) {
        Round(Hits({Right(1)}), Hits({}));
    }
    EXPECT_EQ(Bob().Health, 0);
    EXPECT_TRUE(Bob().Out);
    EXPECT_TRUE(battle.IsOver());
    EXPECT_EQ(battle.WinningSide(), 0);
    EXPECT_NE(LastLine().find("Победа: <color=red>alice</color>"), std::string::npos) << LastLine();
}

TEST_F(BattleTest, BothSidesStrikeFromTheRoundsStartSoBothCanFallTogether) {
    // Nine rounds at 10 each leave both fighters at 10, so the next unblocked hit fells either of
    // them.
    for (int round = 0; round < 9; ++round) {
        Round(Hits({Right(1)}), Hits({Right(1)}));
    }
    ASSERT_EQ(Alice().Health, 10);
    // Were the hits applied one after the other with the fallen dropping out, one fighter would
    // survive. Both fall instead, so the battle is over and has no winning side.
    Round(Hits({Right(2)}), Hits({Right(2)}));
    EXPECT_TRUE(Alice().Out);
    EXPECT_TRUE(Bob().Out);
    EXPECT_TRUE(battle.IsOver());
    EXPECT_EQ(battle.WinningSide(), std::nullopt);
}

TEST_F(BattleTest, TurnsNamingNoEnemyOrOneOfTheirOwnSideOrAStrangerAreRefused) {
    EXPECT_EQ(battle.Choose("102", Hits({Left(1)})), "Вы не участвуете в этом бою");
    // Naming oneself or an unknown id gets the same refusal. Only the last of Alice's turns is
    // accepted, and with Bob still undecided AllChosen stays false.
    EXPECT_EQ(battle.Choose("100", TurnChoice{"100", {Left(1)}, {}}), "Такого противника в бою нет");
    EXPECT_EQ(battle.Choose("100", TurnChoice{"999", {Left(1)}, {}}), "Такого противника в бою нет");
    EXPECT_EQ(battle.Choose("100", TurnChoice{"101", {Left(1)}, {}}), std::nullopt);
    EXPECT_FALSE(battle.AllChosen());
}

TEST_F(BattleTest, ARoundWithoutTurnsEndsWithNobodyHurtAndOnlineFightersStayIn) {
    for (int round = 0; round < 3; ++round) {
        // Resolved at 30, 60 and 90 seconds. The new deadline is the time of resolving plus 30,
        // hence 120 after the third.
        battle.ResolveRound(start + 30s * (round + 1), everybodyOnline);
    }
    EXPECT_EQ(battle.Round(), 4);
    EXPECT_EQ(Alice().Health, 100);
    EXPECT_EQ(Bob().Health, 100);
    EXPECT_FALSE(battle.IsOver());
    EXPECT_EQ(battle.RoundEndsAt(), start + 120s);
    // Part seconds are rounded up: 29.5 left is shown as 30. Past the deadline the answer is 0,
    // never a negative number.
    EXPECT_EQ(battle.SecondsLeft(start + 90s + 500ms), 30);
    EXPECT_EQ(battle.SecondsLeft(start + 130s), 0);
}

TEST_F(BattleTest, AFighterWhoIsGoneLosesAfterTheSecondRoundHeMissesAndComingBackResetsTheCount) {
    bool bobOnline = false;
    // Captures the flag by reference, so changing bobOnline between rounds changes what the battle
    // is told.
    const Battle::Presence presence = [&bobOnline](const BattleFighter& f) {
        return f.Id != "101" || bobOnline;
    };
    // The count of missed rounds goes to 1 here, back to 0 at 60 seconds when Bob is online, and
    // to 1 again at 90, so the battle goes on.
    battle.ResolveRound(start + 30s, presence);
    bobOnline = true;
    battle.ResolveRound(start + 60s, presence);
    bobOnline = false;
    battle.ResolveRound(start + 90s, presence);
    EXPECT_FALSE(battle.IsOver());
    // Away, but the turn he sent before leaving counts.
    ASSERT_EQ(battle.Choose("101", Hits({}, {Left(1)})), std::nullopt);
    battle.ResolveRound(start + 120s, presence);
    EXPECT_FALSE(battle.IsOver());
    battle.ResolveRound(start + 150s, presence);
    EXPECT_FALSE(battle.IsOver());
    battle.ResolveRound(start + 180s, presence);
    EXPECT_TRUE(Bob().Out);
    EXPECT_EQ(battle.WinningSide(), 0);
    // The result is the last line of the log, so the line about his leaving is the one before it.
    EXPECT_NE(battle.Log()[battle.Log().size() - 2].Text.find("<color=red>bob</color> покидает бой"),
              std::string::npos);
}

TEST_F(BattleTest, SurrenderEndsTheBattleAsALoss) {
    EXPECT_EQ(battle.Capitulate("102", start), "Вы не участвуете в этом бою");
    // Takes effect at once, without a round being resolved, and gives the victory to the other
    // side.
    EXPECT_EQ(battle.Capitulate("100", start), std::nullopt);
    EXPECT_TRUE(Alice().Out);
    EXPECT_TRUE(battle.IsOver());
    EXPECT_EQ(battle.WinningSide(), 1);
}

TEST(NoSurrenderBattleTest, ABattleOfTypeTwelveRefusesSurrender) {
    // Built by hand rather than through the BattleTest fixture, which always makes a battle of
    // type 0. The refusal must leave the fighter in and the battle open.
    Duel duel(12);
    EXPECT_EQ(duel.battle.Capitulate("100", duel.start), "В этом бою сдаться нельзя");
    EXPECT_FALSE(duel.Alice().Out);
    EXPECT_FALSE(duel.battle.IsOver());
}

TEST_F(BattleTest, AStepGoesOncePerRoundToANeighbouringOpenCellNobodyStandsOn) {
    // Alice at (2, 2), Bob at (4, 2), the rock at (2, 1).
    struct Case {
        BattleCell To;
        std::optional<std::string> Refusal;
    };
    // The cases run in order on one battle. Bob's cell is both taken and too far, and the distance
    // is what gets reported, so it is checked first. Cell (2, 2) comes twice: first Alice stands
    // on it, later it is open and next to her, but her step is spent.
    const Case cases[] = {
        {{2, 1}, "Эта клетка занята"},                       // the rock
        {{4, 2}, "Шагнуть можно только на соседнюю клетку"}, // Bob, two cells off
        {{2, 4}, "Шагнуть можно только на соседнюю клетку"},
        {{2, 2}, "Шагнуть можно только на соседнюю клетку"}, // where she stands
        {{3, 2}, std::nullopt},
        {{2, 2}, "Шаг в этом раунде уже сделан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.To.X) + ", " + std::to_string(c.To.Y));
        EXPECT_EQ(battle.Step("100", c.To, start), c.Refusal);
    }
    EXPECT_EQ(Alice().At, (BattleCell{3, 2}));
    // Bob at (4, 2) is next to this cell, so it is Alice's presence that stops him.
    EXPECT_EQ(battle.Step("101", BattleCell{3, 2}, start), "Эта клетка занята");
    // Resolving the round gives the step back, so Alice may return to (2, 2).
    battle.ResolveRound(start + 30s, everybodyOnline);
    EXPECT_EQ(battle.Step("100", BattleCell{2, 2}, start), std::nullopt);
}

TEST(BattleFieldTest, OddRowsAreShiftedRightSoTheirDiagonalNeighboursAreOneColumnFurther) {
    struct Case {
        BattleCell From;
        std::array<BattleCell, 6> Around;
    };
    // From an even row the diagonals lead to the same column and the one before; from an odd row,
    // to the same column and the one after. The arrays are compared place by place, so the order
    // counts too: own row, the row above with the smaller Y, then the row below.
    const Case cases[] = {
        {{2, 2}, {BattleCell{1, 2}, {3, 2}, {1, 1}, {2, 1}, {1, 3}, {2, 3}}},
        {{2, 1}, {BattleCell{1, 1}, {3, 1}, {2, 0}, {3, 0}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleField::Neighbours(c.From), c.Around);
        for (const BattleCell cell : c.Around) {
            EXPECT_EQ(BattleField::Distance(c.From, cell), 1);
        }
    }
    EXPECT_EQ(BattleField::Distance({0, 0}, {6, 0}), 6);
    // Four diagonal steps down shift by up to two columns at no extra cost, so (2, 4) is 4 away;
    // (3, 4) needs one more column and is 5 away.
    EXPECT_EQ(BattleField::Distance({0, 0}, {2, 4}), 4);
    EXPECT_EQ(BattleField::Distance({0, 0}, {3, 4}), 5);
    EXPECT_FALSE(BattleField::AreNeighbours({2, 2}, {3, 1}));
    EXPECT_TRUE(BattleField::AreNeighbours({2, 1}, {3, 2}));
}

TurnRequest Slots(std::initializer_list<std::pair<const char*, const char*>> slots) {
    TurnRequest request;
    for (const auto& [name, part] : slots) {
        const std::string key = name;
        // The branches are all fields of one type, so the conditional yields the field itself and
        // the assignment below writes into the request. A name not in the list falls through to
        // bl11.
        auto& field = key == "at00"   ? request.at00
                      : key == "at01" ? request.at01
                      : key == "at10" ? request.at10
                      : key == "at11" ? request.at11
                      : key == "bl00" ? request.bl00
                      : key == "bl01" ? request.bl01
                      : key == "bl10" ? request.bl10
                                      : request.bl11;
        field = part;
    }
    return request;
}

TEST(TurnChoiceTest, OneHitWithTwoBlocksTwoHitsAloneOrFourBlocksAreTheTurnsAllowed) {
    const std::string tooMany =
        "Можно выбрать один удар и до двух блоков, два удара без блоков или до четырёх блоков";
    struct Case {
        TurnRequest Request;
        std::string Error; // empty: accepted
    };
    // Parts run from 1 to 5, so 0 and 6 are refused at the edges, and 12 shows that the text is
    // not read by its first digit alone. Where the hits sit does not matter for the limits: two
    // from one hand count the same as one from each.
    const Case cases[] = {
        {Slots({}), ""},
        {Slots({{"at00", "2"}, {"bl10", "1"}, {"bl11", "3"}}), ""},
        {Slots({{"at00", "2"}, {"at01", "5"}}), ""},
        {Slots({{"at00", "2"}, {"at10", "5"}}), ""},
        {Slots({{"bl00", "1"}, {"bl01", "2"}, {"bl10", "3"}, {"bl11", "4"}}), ""},
        {Slots({{"at00", "2"}, {"bl00", "1"}, {"bl01", "2"}, {"bl10", "3"}}), tooMany},
        {Slots({{"at00", "2"}, {"at10", "5"}, {"bl00", "1"}}), tooMany},
        {Slots({{"at00", "1"}, {"at01", "2"}, {"at10", "3"}}), tooMany},
        {Slots({{"at00", "0"}}), "Неверная часть тела"},
        {Slots({{"bl11", "6"}}), "Неверная часть тела"},
        {Slots({{"at10", "12"}}), "Неверная часть тела"},
        {Slots({{"at10", ""}}), "Неверная часть тела"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request.ToString());
        std::string error;
        const std::optional<TurnChoice> choice = TurnChoice::Read(c.Request, error);
        EXPECT_EQ(choice.has_value(), c.Error.empty());
        EXPECT_EQ(error, c.Error);
    }
    std::string error;
    // The first digit of a slot name is the hand, so at10 becomes hand 1. Covers looks at the
    // blocks only: part 2 is struck but not covered.
    const auto read = TurnChoice::Read(Slots({{"at10", "2"}, {"bl01", "4"}, {"bl00", "1"}}), error);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Hits.size(), 1u);
    EXPECT_EQ(read->Hits[0].Hand, 1);
    EXPECT_EQ(read->Hits[0].Part, 2);
    EXPECT_TRUE(read->Covers(1));
    EXPECT_TRUE(read->Covers(4));
    EXPECT_FALSE(read->Covers(2));
}

TEST(RobberTacticsTest, TheRobbersTurnsKeepToTheLimitsAndItsStepsCloseIn) {
    // A fixed seed makes the 200 draws repeatable, since the standard fixes the sequence of
    // mt19937.
    std::mt19937 random(11);
    for (int draw = 0; draw < 200; ++draw) {
        const TurnChoice turn = RobberTactics::ChooseTurn(random);
        EXPECT_TRUE(TurnChoice::WithinLimits(turn.Hits.size(), turn.Blocks.size()));
        EXPECT_FALSE(turn.Hits.empty());
        for (const PartChoice& part : turn.Hits) {
            EXPECT_GE(part.Part, 1);
            EXPECT_LE(part.Part, 5);
        }
    }
    const BattleField field(7, 5, {BattleObstacle{"rock", {5, 2}}});
    const auto nobody = [](BattleCell) { return false; };
    BattleCell at{6, 2};
    int steps = 0;
    // StepToward gives nothing once the cells are neighbours, which ends the loop.
    while (const auto step = RobberTactics::StepToward(field, at, BattleCell{1, 2}, nobody)) {
        EXPECT_TRUE(BattleField::AreNeighbours(at, *step));
        EXPECT_FALSE(*step == (BattleCell{5, 2}));
        at = *step;
        // Stops the test if the steps ever wander without arriving.
        ASSERT_LT(++steps, 10);
    }
    EXPECT_EQ(BattleField::Distance(at, {1, 2}), 1);
    // From (6, 2) to (1, 2) is a distance of 5, so four steps would do on open ground.
    EXPECT_EQ(steps, 5); // one more than on open ground, round the rock
    // Walled in by others: it waits.
    const auto walled = [](BattleCell cell) { return cell.X == 2; };
    EXPECT_EQ(RobberTactics::StepToward(field, {4, 2}, {0, 2}, walled), std::nullopt);
}

} // namespace
} // namespace TuvraServer
