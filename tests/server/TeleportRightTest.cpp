#include "server/GameServerFixture.h"
#include "server/TestRules.h"

#include <gtest/gtest.h>
#include <string>

namespace TuvraServer {
namespace {

using Testing::TextOf;

// A move as the client sends it: the character stands at `from` and sets off to `to` on `map`.
std::string Move(float fromX, float fromZ, float toX, float toZ, int map) {
    auto text = [](float value) { return "\"" + std::to_string(value) + "\""; };
    return R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":[)" + text(fromX) + ",\"0\"," + text(fromZ) +
           R"(],"target":[)" + text(toX) + ",\"0\"," + text(toZ) + R"(],"action":0,"map":)" +
           std::to_string(map) + "}}";
}

std::string EnterMap(int map) {
    return R"({"cmd":"msg","ch":"1","msg":{"act":"chmap","map":)" + std::to_string(map) + "}}";
}

// Alice (account level 1) starts on map 1 at (10.5, -20.25); Bob (level 8) and Carol (level 1) at the
// origin of map 0. Carol watches what is relayed.
class TeleportRightTest : public Testing::GameServerFixture {
protected:
    TeleportRightTest() : GameServerFixture(Testing::SmallWorldSettings(3, std::chrono::seconds(90))) {}

    // What the mover was answered ("" for nothing) and whether Carol saw the move.
    std::pair<std::string, bool> Report(ConnectionId who, const std::string& move) {
        Send(who, move);
        const std::vector<std::string> answers = link.Take(who);
        const bool relayed = !link.Take(Carol).empty();
        return {answers.empty() ? "" : TextOf(Testing::ParseNode(answers.front()), "err"), relayed};
    }
    const SpawnPlace& PlaceOf(ConnectionId who) { return server.State().Players.Find(who)->Player->Spawn; }
};

TEST_F(TeleportRightTest, WalkingIsFollowedAndAJumpWithoutTheRightIsRefused) {
    LogInAll();
    EXPECT_EQ(Report(Alice, Move(10.0f, -20.0f, 60.0f, -20.0f, 1)), std::make_pair(std::string(), true));
    // Tapped again halfway, and a long walk along a far target.
    EXPECT_EQ(Report(Alice, Move(35.0f, -20.0f, 35.0f, 400.0f, 1)), std::make_pair(std::string(), true));
    EXPECT_EQ(Report(Alice, Move(35.0f, 300.0f, 40.0f, 310.0f, 1)), std::make_pair(std::string(), true));

    EXPECT_EQ(Report(Alice, Move(1500.0f, 900.0f, 1510.0f, 900.0f, 1)),
              std::make_pair(std::string("Телепорт доступен с 8 уровня аккаунта"), false));
    EXPECT_DOUBLE_EQ(PlaceOf(Alice).X, 40.0);
    EXPECT_DOUBLE_EQ(PlaceOf(Alice).Z, 310.0);
}

TEST_F(TeleportRightTest, AnAccountWithTheRightMayJump) {
    LogInAll();
    EXPECT_EQ(Report(Bob, Move(1500.0f, 900.0f, 1510.0f, 900.0f, 0)), std::make_pair(std::string(), true));
    EXPECT_DOUBLE_EQ(PlaceOf(Bob).X, 1510.0);
}

TEST_F(TeleportRightTest, CrossingIntoAnotherMapStartsTheTrackAnew) {
    LogInAll();
    Report(Alice, EnterMap(0));
    // The crossing put Alice at the new map's edge, far from her last place.
    EXPECT_EQ(Report(Alice, Move(-2490.0f, 100.0f, -2480.0f, 100.0f, 0)),
              std::make_pair(std::string(), true));
    EXPECT_EQ(PlaceOf(Alice).Map, 0);
    // Only the first move after it.
    EXPECT_FALSE(Report(Alice, Move(0.0f, 0.0f, 5.0f, 0.0f, 0)).second);
}

} // namespace
} // namespace TuvraServer
