/*
 * Checks the commands that change a player outside battle: healing, boarding and leaving ships,
 * and the running limits given at login. Requests go through the fixture's connections, and the
 * effect is read from the answer, from the account store or from a new login, which shows what was
 * kept after the session ended. Ship commands depend on the last position the player reported, so
 * a move is sent before them.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::MoveText;
using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;

// Alice (account level 1, uid 100), Bob (account level 8, uid 101) and Carol (uid 102) under the test
// rules: healing from level 8 to 150 health, ship 1 at (-490, -395) on map 0 within 60 units.
class PlayerCommandsTest : public Testing::GameServerFixture {
protected:
    PlayerCommandsTest() : GameServerFixture(Testing::SmallWorldSettings(3, std::chrono::seconds(90))) {}

    // The answer to one request: its `r` and `err`.
    std::pair<std::string, std::string> Ask(ConnectionId who, const std::string& request) {
        Send(who, request);
        const Platform::Json::Node answer = link.TakeOne(who);
        return {TextOf(answer, "r"), TextOf(answer, "err")};
    }

    // The old session is closed and the queues cleared, so the first text is the new login's
    // answer.
    AuthResponse LogInAgain(ConnectionId who, std::string_view login, std::string_view password,
                            std::string_view digits = "") {
        Disconnect(who);
        link.Forget();
        Send(who, AuthText(login, password, digits));
        return APIResponse::GetResponseOfType<AuthResponse>(link.Take(who).at(0));
    }
};

TEST_F(PlayerCommandsTest, HealingRestoresHealthFromAccountLevelEightAndKeepsIt) {
    LogInAll();
    EXPECT_EQ(Ask(Alice, R"({"cmd":"heal","ch":"1"})"),
              std::make_pair(std::string("0"), std::string("Лечение доступно с 8 уровня аккаунта")));
    // The refusal left the health as it was.
    EXPECT_EQ(accounts.FindByLogin("alice")->Health, 100.0);

    EXPECT_EQ(Ask(Bob, R"({"cmd":"heal","ch":"1"})").first, "1");
    EXPECT_EQ(accounts.FindByLogin("bob")->Health, 150.0);
    const AuthResponse again = LogInAgain(Bob, "bob", "bob-pw", "4321");
    ASSERT_TRUE(again.info.has_value());
    EXPECT_FLOAT_EQ(again.info->hp, 150.0f);
}

TEST_F(PlayerCommandsTest, HealingKeepsAPasswordChangedMeanwhileByAnotherConnection) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    {
        // What `tuvra-server add-account` does while the server runs.
        AccountStore tool(accounts.File());
        ASSERT_TRUE(tool.Load());
        Account bob = *tool.FindByLogin("bob");
        bob.PasswordHash = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("new-bob-pw");
        tool.Put(bob);
        ASSERT_TRUE(tool.Save());
    }
    ASSERT_EQ(Ask(Bob, R"({"cmd":"heal","ch":"1"})").first, "1");

    // Read from the file again, since only that shows what both writers left there.
    AccountStore reread(accounts.File());
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(PasswordHasher::Verify(reread.FindByLogin("bob")->PasswordHash, "new-bob-pw"));
    EXPECT_EQ(reread.FindByLogin("bob")->Health, 150.0);
}

// The request always claims to be at the ship itself. The refusals for distance therefore prove
// that the server goes by the position it knows from the moves.
std::string ShipText(const char* command, int ship) {
    return R"({"cmd":")" + std::string(command) + R"(","shid":)" + std::to_string(ship) +
           R"(,"pos":[-490,0,-395],"ch":"1"})";
}

TEST_F(PlayerCommandsTest, BoardingAndLeavingNeedThePlayerNearTheShipOnItsMap) {
    LogInAll();
    struct Case {
        const char* Name;
        float X, Z;
        int Map;
        int Ship;
        std::string Outcome;
    };
    // The ship is at (-490, -395) with a reach of 60. From the quay it is 20 away; z -336 gives
    // 59, just inside, and z -334.5 gives 60.5, just outside. The fourth case has the right
    // coordinates but map 1.
    const Case cases[] = {
        {"on the quay", -470.0f, -395.0f, 0, 1, "1"},
        {"just within reach", -490.0f, -336.0f, 0, 1, "1"},
        {"just too far", -490.0f, -334.5f, 0, 1, "Корабль слишком далеко"},
        {"at the ship's place on another map", -490.0f, -395.0f, 1, 1, "Корабль слишком далеко"},
        {"at the castle", 0.0f, 0.0f, 0, 1, "Корабль слишком далеко"},
        {"an unknown ship", -490.0f, -395.0f, 0, 7, "Такого корабля нет"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"ship_in", "ship_out"}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + command);
            Send(Carol, MoveText(c.X, c.Z, c.Map));
            link.Forget();
            const auto [r, err] = Ask(Carol, ShipText(command, c.Ship));
            // A success is told by `r` and a refusal by its error text, so the expected outcome
            // picks which to compare.
            EXPECT_EQ(c.Outcome == "1" ? r : err, c.Outcome);
        }
    }
}

TEST_F(PlayerCommandsTest, LeavingAShipPutsThePlayerOnItsLandingPointForTheNextLogin) {
    LogInAll();
    // About 18 units from the ship, so within reach, and not the landing point, so the position at
    // the next login can't be just the one reported here.
    Send(Carol, MoveText(-480.0f, -380.0f));
    link.Forget();
    ASSERT_EQ(Ask(Carol, ShipText("ship_in", 1)).first, "1");
    ASSERT_EQ(Ask(Carol, ShipText("ship_out", 1)).first, "1");

    const AuthResponse again = LogInAgain(Carol, "carol", "carol-pw");
    ASSERT_TRUE(again.pos.has_value());
    EXPECT_EQ(*again.pos, (std::vector<std::string>{"0", "-470.0", "0.0", "-395.0"}));
}

TEST_F(PlayerCommandsTest, TheRunningLimitComesFromTheRulesUnlessTheAccountSetsOne) {
    Send(Carol, AuthText("carol", "carol-pw"));
    const auto carol = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Carol).at(0));
    // Carol's account sets no limits and gets those of the rules; Alice's has its own.
    EXPECT_EQ(carol.walk, (std::vector<std::string>{"25.0", "8.0"}));
    Send(Alice, AuthText("alice", "alice-pw"));
    const auto alice = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Alice).at(0));
    EXPECT_EQ(alice.walk, (std::vector<std::string>{"30.0", "12.5"}));
}

} // namespace
} // namespace TuvraServer
