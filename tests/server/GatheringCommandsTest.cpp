/*
 * Plays gathering through the game server's text requests: listing items with "map", working on
 * them with "start_craft" and looking for them with "scan". Time moves only when a test moves the
 * clock, and due work happens when OnTimers is called, so finishing and regrowth can be checked to
 * the second. Answers are mostly parsed with the client's own response classes, which also checks
 * that both sides agree on the format. A test usually lists the items around a point, picks one by
 * its kind letter, walks up to it and starts work. The last test checks the scan's geometry alone.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/ItemResponses.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"
#include "server/world/ScanCone.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::MoveText;
using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::ItemRow;
using TuvraClient::Network::Responses::MapResponse;
using TuvraClient::Network::Responses::ScanResponse;
using TuvraClient::Network::Responses::SpawnItemsResponse;
using TuvraClient::Network::Responses::StartCraftResponse;

// Given to the world settings and also waited out in the tests, so both sides use the same delay.
constexpr std::chrono::seconds ReturnAfter{90};

// Works for any answer that has Items(), and copies the rows so that they outlive the parsed
// answer.
template <class Answer> std::vector<ItemRow> RowsOf(const Answer& answer) {
    std::vector<ItemRow> rows;
    for (const ItemRow& row : answer.Items()) {
        rows.push_back(row);
    }
    return rows;
}

// The position is x, height, z with the height fixed at 0. An ItemRow has only x and y, and its y
// is what callers pass here as z.
std::string CraftText(float x, float z) {
    return R"({"cmd":"start_craft","pos":[)" + std::to_string(x) + ",0," + std::to_string(z) +
           R"(],"id":0,"ch":"1"})";
}

std::string ScanText(float x, float z, float heading) {
    return R"({"cmd":"scan","pos":[)" + std::to_string(x) + ",0," + std::to_string(z) + R"(],"dir":)" +
           std::to_string(heading) + R"(,"ch":"1","id":0})";
}

// Bob (map 0, at the origin) and Carol work the trees of the small world's forest and the stones of its
// rocky ground; Alice stands on map 1.
class GatheringCommandsTest : public Testing::GameServerFixture {
protected:
    GatheringCommandsTest() : GameServerFixture(Testing::SmallWorldSettings(3, ReturnAfter)) {}

    // Reads the first message waiting for the player as the answer, so anything sent earlier has
    // to be taken or forgotten before this is called.
    std::vector<ItemRow> ChunkRows(ConnectionId who, float x, float z) {
        Send(who, R"({"cmd":"map","ch":"1","id":0,"pos":[)" + std::to_string(x) + ",0," + std::to_string(z) +
                      "]}");
        return RowsOf(APIResponse::GetResponseOfType<MapResponse>(link.Take(who).at(0)));
    }
    std::vector<ItemRow> Forest(ConnectionId who) { return ChunkRows(who, -2.0f, -2.0f); }
    std::vector<ItemRow> Rocks(ConnectionId who) { return ChunkRows(who, -2.0f, 23.0f); }

    // The first row of the kind letter, other than `not`.
    static ItemRow First(const std::vector<ItemRow>& rows, char kind, const ItemRow* other = nullptr) {
        // The kind is the first letter of the type, so 'w' matches "w1" as well as other trees.
        // Passing a row as `other` skips it, which is how a test gets two different trees.
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const ItemRow& row) {
            return row.type.front() == kind && (other == nullptr || !(row == *other));
        });
        // EXPECT does not stop the function, so a missing item must still return something: an
        // empty row instead of a read past the end.
        EXPECT_NE(found, rows.end()) << "no item of kind " << kind;
        return found == rows.end() ? ItemRow{} : *found;
    }

    // The player walks up to the item and starts work on it; the answer.
    StartCraftResponse WalkUpAndCraft(ConnectionId who, const ItemRow& item) {
        // Stops one unit from the item, well within reach. What the move caused to be sent is
        // forgotten, so the single message left must be the answer to the craft.
        Send(who, MoveText(item.x + 1.0f, item.y));
        link.Forget();
        Send(who, CraftText(item.x, item.y));
        const std::vector<std::string> sent = link.Take(who);
        EXPECT_EQ(sent.size(), 1u);
        return APIResponse::GetResponseOfType<StartCraftResponse>(sent.at(0));
    }

    // Moves the clock in one jump and runs the timers once, so whatever fell due in between is
    // handled by that single call.
    void Wait(std::chrono::seconds seconds) {
        clock.Time += seconds;
        server.OnTimers();
    }

    static bool Lists(const std::vector<ItemRow>& rows, const ItemRow& item) {
        return std::find(rows.begin(), rows.end(), item) != rows.end();
    }
};

TEST_F(GatheringCommandsTest, ATreeIsFelledWhenItsTimeIsUpAndComesBackLater) {
    LogInAll();
    const ItemRow tree = First(Forest(Bob), 'w');
    const StartCraftResponse answer = WalkUpAndCraft(Bob, tree);
    ASSERT_TRUE(answer.Success()) << answer.err.value_or("");
    EXPECT_EQ(answer.a, "start_craft");
    EXPECT_EQ(answer.type, tree.type);
    // The working time depends on the kind of tree: 20 seconds for "w1", 10 for the others.
    const int seconds = tree.type == "w1" ? 20 : 10;
    EXPECT_EQ(answer.tm, seconds);
    EXPECT_TRUE(server.NextTimer() == clock.Time + std::chrono::seconds(seconds));

    // One second early, for example at 19 of 20, nothing may have been sent and the tree must
    // still be listed for others.
    Wait(std::chrono::seconds(seconds - 1));
    EXPECT_TRUE(link.Take(Bob).empty());
    EXPECT_TRUE(Lists(Forest(Carol), tree));

    Wait(std::chrono::seconds(1));
    const std::vector<Platform::Json::Node> toBob = link.TakeNodes(Bob);
    ASSERT_EQ(toBob.size(), 1u);
    EXPECT_EQ(TextOf(toBob[0], "cmd"), "finish_craft");
    EXPECT_TRUE(link.Take(Carol).empty()) << "the others learn it from the worker's own messages";
    EXPECT_FALSE(Lists(Forest(Carol), tree));

    // The return is counted from the felling, not from the start of the work: a 20-second tree is
    // back 110 seconds after work on it began.
    Wait(ReturnAfter);
    const auto spawn = APIResponse::GetResponseOfType<SpawnItemsResponse>(link.Take(Carol).at(0));
    EXPECT_EQ(spawn.cmd, "spawn");
    // Rows are compared as a whole, so it must be the same tree at the same place and not just a
    // new one nearby.
    EXPECT_TRUE(Lists(RowsOf(spawn), tree));
    EXPECT_TRUE(link.Take(Alice).empty()) << "Alice is on another map";
    EXPECT_TRUE(Lists(Forest(Carol), tree));
}

TEST_F(GatheringCommandsTest, AStoneIsMinedForTheStonesTime) {
    LogInAll();
    const StartCraftResponse answer = WalkUpAndCraft(Bob, First(Rocks(Bob), 'k'));
    ASSERT_TRUE(answer.Success()) << answer.err.value_or("");
    EXPECT_EQ(answer.tm, 15);
    EXPECT_EQ(answer.type.value_or("").front(), 'k');
}

TEST_F(GatheringCommandsTest, StartCraftFailsWithAReasonWhereNothingCanBeWorked) {
    LogInAll();
    const std::vector<ItemRow> forest = Forest(Bob);
    const ItemRow tree = First(forest, 'w');
    const auto workable = [](const ItemRow& row) {
        return row.type.front() == 'w' || row.type.front() == 'k';
    };
    // A mushroom, herb or chest with no tree or stone close enough to be taken for it.
    const auto notWorkable = std::find_if(forest.begin(), forest.end(), [&](const ItemRow& row) {
        // A tree or stone within 2.5 units could be taken as the target instead, and the craft
        // would then succeed.
        return !workable(row) && std::none_of(forest.begin(), forest.end(), [&](const ItemRow& other) {
            return workable(other) && std::hypot(other.x - row.x, other.y - row.y) < 2.5f;
        });
    });
    struct Case {
        const char* Name;
        float StandX, StandZ; // where the player's last move was going
        float AtX, AtZ;       // where the craft is asked for
        std::string Error;
    };
    // The offsets run along x alone, so they are the whole distance: 3.1 units is refused here,
    // and 2.9 is accepted at the end of the test.
    std::vector<Case> cases = {
        {"at sea", 0.0f, -40.0f, 0.0f, -40.0f, "Здесь нечего добывать"},
        {"just beyond reach", tree.x + 3.1f, tree.y, tree.x, tree.y, "Слишком далеко, подойдите ближе"},
        {"far off", tree.x + 30.0f, tree.y, tree.x, tree.y, "Слишком далеко, подойдите ближе"},
    };
    // The generated forest may hold no such item, and then this case is left out.
    if (notWorkable != forest.end()) {
        cases.push_back({"a mushroom, herb or chest", notWorkable->x, notWorkable->y, notWorkable->x,
                         notWorkable->y, "Здесь нечего добывать"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Send(Bob, MoveText(c.StandX, c.StandZ));
        link.Forget();
        Send(Bob, CraftText(c.AtX, c.AtZ));
        const auto answer = APIResponse::GetResponseOfType<StartCraftResponse>(link.Take(Bob).at(0));
        EXPECT_FALSE(answer.Success());
        EXPECT_EQ(answer.err, c.Error);
    }
    // A refused craft must leave no timer behind, or it would later finish work that never
    // started.
    EXPECT_FALSE(server.NextTimer().has_value()) << "no craft started";

    // The earlier refusals must not have marked Bob as busy, or this valid attempt would fail too.
    Send(Bob, MoveText(tree.x + 2.9f, tree.y));
    link.Forget();
    Send(Bob, CraftText(tree.x, tree.y));
    EXPECT_EQ(TextOf(link.TakeOne(Bob), "r"), "1") << "within reach";
}

TEST_F(GatheringCommandsTest, APlayerWorksOneThingAtATimeAndOneThingHasOneWorker) {
    LogInAll();
    const std::vector<ItemRow> forest = Forest(Bob);
    const ItemRow first = First(forest, 'w');
    const ItemRow second = First(forest, 'w', &first);
    ASSERT_TRUE(WalkUpAndCraft(Bob, first).Success());

    // Bob walks over to the second tree while the first is still being worked. The refusal shows
    // that walking away does not end a craft.
    const StartCraftResponse again = WalkUpAndCraft(Bob, second);
    EXPECT_FALSE(again.Success());
    EXPECT_EQ(again.err, "Вы уже заняты добычей");
    // Carol stands within reach and is not busy, so the only thing in her way is Bob's work on the
    // same tree.
    const StartCraftResponse other = WalkUpAndCraft(Carol, first);
    EXPECT_FALSE(other.Success());
    EXPECT_EQ(other.err, "Здесь уже работает другой игрок");

    // 20 seconds is the longest time a tree takes, so this is enough whichever kind was picked.
    Wait(std::chrono::seconds(20));
    link.Forget();
    EXPECT_TRUE(WalkUpAndCraft(Bob, second).Success()) << "the first craft is over";
}

TEST_F(GatheringCommandsTest, TheLoginAnswerNamesTheCraftUnderWayAndItGoesOnWhileThePlayerIsAway) {
    LogInAll();
    const ItemRow stone = First(Rocks(Carol), 'k');
    ASSERT_TRUE(WalkUpAndCraft(Carol, stone).Success());
    // Only the clock moves here, with no timers run. 6 of the stone's 15 seconds pass, which
    // leaves the 9 that the login answer must report.
    clock.Time += std::chrono::seconds(6);
    Disconnect(Carol);

    // Disconnect dropped the connection, so Send opens it again before passing on the login.
    Send(Carol, AuthText("carol", "carol-pw"));
    const auto during = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Carol).at(0));
    ASSERT_TRUE(during.craft.has_value());
    EXPECT_EQ(during.craft->work, "14");
    EXPECT_FLOAT_EQ(during.craft->tm, 15.0f);
    EXPECT_FLOAT_EQ(during.craft->tmr, 9.0f);

    Disconnect(Carol);
    // 6 and 9 seconds make up the full 15. Carol is away when the work ends, and the stone must
    // still disappear for Bob.
    Wait(std::chrono::seconds(9));
    EXPECT_FALSE(Lists(Rocks(Bob), stone)) << "finished with nobody to tell";
    Send(Carol, AuthText("carol", "carol-pw"));
    const auto after = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Carol).at(0));
    EXPECT_FALSE(after.craft.has_value());
}

TEST_F(GatheringCommandsTest, AScanFindsTheStandingTreesAndStonesInFrontOfThePlayer) {
    LogInAll();
    const std::vector<ItemRow> forest = Forest(Bob);
    const ItemRow taken = First(forest, 'w');
    // Carol fells one tree first, so the scan has an item that was in Bob's earlier list but must
    // no longer be found.
    ASSERT_TRUE(WalkUpAndCraft(Carol, taken).Success());
    Wait(std::chrono::seconds(20));
    link.Forget();

    // From the sea south of the forest, looking north into it, then south out to sea.
    const float x = -2.0f;
    const float z = -20.0f;
    Send(Bob, ScanText(x, z, 0.0f));
    const auto north = APIResponse::GetResponseOfType<ScanResponse>(link.Take(Bob).at(0));
    ASSERT_TRUE(north.Success());
    EXPECT_EQ(north.a, "scan");
    EXPECT_EQ(north.tm, 4);
    const std::vector<ItemRow> found = RowsOf(north);
    // Makes sure the scan had something to find, since a scan that found nothing would also pass
    // the check for the felled tree.
    EXPECT_FALSE(found.empty());
    EXPECT_FALSE(Lists(found, taken));
    // The same cone is worked out here and checked in both directions: what lies inside must be
    // listed, and the rest must not. From z -20, a tree at (-2, -2) is 18 units straight ahead and
    // inside; one at (-2, 1) is 21 away and outside.
    const ScanCone cone(x, z, 0.0f, 20.0f, 30.0f);
    for (const ItemRow& row : forest) {
        const bool wanted = (row.type.front() == 'w' || row.type.front() == 'k') && !(row == taken) &&
                            cone.Contains(row.x, row.y);
        EXPECT_EQ(Lists(found, row), wanted) << row.type << " at " << row.x << ", " << row.y;
    }

    Send(Bob, ScanText(x, z, 180.0f));
    const auto south = APIResponse::GetResponseOfType<ScanResponse>(link.Take(Bob).at(0));
    ASSERT_TRUE(south.Success());
    EXPECT_TRUE(RowsOf(south).empty());
}

TEST(ScanConeTest, CoversTheRadiusAndHalfAngleAroundTheHeading) {
    struct Case {
        float Heading;
        float X, Z;
        bool Inside;
    };
    // From (10, 10), 20 units and 30 degrees either side; heading 0 faces +z, 90 faces +x.
    const Case cases[] = {
        {0.0f, 10.0f, 25.0f, true},  {0.0f, 10.0f, -5.0f, false},  {180.0f, 10.0f, -5.0f, true},
        {90.0f, 25.0f, 10.0f, true}, {90.0f, 10.0f, 25.0f, false}, {-90.0f, -5.0f, 10.0f, true},
        {0.0f, 10.0f, 30.5f, false}, {0.0f, 10.0f, 29.9f, true},   {0.0f, 18.0f, 24.0f, true},
        {0.0f, 20.0f, 20.0f, false}, {360.0f, 10.0f, 25.0f, true}, {0.0f, 10.0f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Heading) + " to " + std::to_string(c.X) + ", " + std::to_string(c.Z));
        EXPECT_EQ(ScanCone(10.0f, 10.0f, c.Heading, 20.0f, 30.0f).Contains(c.X, c.Z), c.Inside);
    }
}

} // namespace
} // namespace TuvraServer
