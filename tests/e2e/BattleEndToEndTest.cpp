// Battles against the real server over loopback, with rounds of two seconds: a fight between two
// players whose rounds end both on turns and on time, and a fight against the robber.
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "network/APIResponse.h"
#include "network/requests/BattleRequests.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/BattleStateResponse.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace TuvraTests {
namespace {

using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::BattleStateResponse;
namespace Requests = TuvraClient::Network::Requests;

// Plays battles as a client would: each test connects and logs in, opens a fight with a request,
// takes the battle's bid from the pushed battle_init and puts that bid into its later requests.
// Succeeds covers the request and answer half of the exchange, while Pushed covers the states the
// server sends by itself. The tests share one server process and its accounts, but each makes its
// own connections.
const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", "", 2, "f"};
// Given to the server as its setting and expected back as the timer in battle_init, so both sides
// of the check change together.
constexpr int RoundSeconds = 2;

class BattleEndToEndTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so whatever one test leaves
    // on the server is still there for the next.
    static void SetUpTestSuite() {
        ServerProcess::Options options;
        options.Accounts = {Hero, Mage};
        options.BattleRoundSeconds = RoundSeconds;
        Server = std::make_unique<ServerProcess>(options);
    }
    static void TearDownTestSuite() { Server.reset(); }

    // A failed connection is recorded with EXPECT, which does not stop the test, so the caller
    // still gets a client object.
    std::unique_ptr<TestClient> Connected() {
        auto client = std::make_unique<TestClient>(*Server);
        EXPECT_TRUE(client->Connect()) << "no connection to " << Server->Url();
        return client;
    }

    // The next battle state pushed under `cmd`; fails the test when none comes.
    static BattleStateResponse Pushed(TestClient& client, const std::string& cmd) {
        const std::optional<std::string> text = client.AwaitPush(cmd);
        if (!text) {
            ADD_FAILURE() << "no " << cmd;
            // A default state lets the caller go on after the recorded failure; its own checks
            // then decide whether the test stops.
            return {};
        }
        return APIResponse::GetResponseOfType<BattleStateResponse>(*text);
    }

    // Reads the command name back out of the serialized request, so one helper serves every
    // request type. False means either that no answer came or that the answer reported no success.
    static bool Succeeds(TestClient& client, const std::string& request) {
        client.Send(request);
        const std::string command = APIResponse::GetResponseObject(request).cmd.value_or("");
        const std::optional<std::string> answer = client.AwaitAnswer(command);
        return answer && APIResponse::GetResponseObject(*answer).Success();
    }

    static Requests::TurnRequest Turn(const std::string& bid, const char* hit, const char* block) {
        Requests::TurnRequest turn;
        turn.bid = bid;
        turn.at10 = hit;
        turn.bl00 = block;
        return turn;
    }

    static inline std::unique_ptr<ServerProcess> Server;
};

TEST_F(BattleEndToEndTest, TwoPlayersFightRoundsEndedByTurnsAndByTimeUntilOneSurrenders) {
    auto hero = Connected();
    auto mage = Connected();
    const std::string heroUid = hero->LoginAs(Hero.Login, Hero.Password);
    const std::string mageUid = mage->LoginAs(Mage.Login, Mage.Password);

    Requests::AttackRequest attack;
    attack.tid = mageUid;
    ASSERT_TRUE(Succeeds(*hero, attack.ToString()));
    const BattleStateResponse heroView = Pushed(*hero, "battle_init");
    const BattleStateResponse mageView = Pushed(*mage, "battle_init");
    ASSERT_TRUE(heroView.bid);
    EXPECT_EQ(mageView.bid, heroView.bid);
    EXPECT_EQ(heroView.timer, RoundSeconds);
    const std::string bid = *heroView.bid;

    // Waits for the hero's answer before the mage's turn goes out, so the second turn is the one
    // that completes the round.
    ASSERT_TRUE(Succeeds(*hero, Turn(bid, "1", "2").ToString()));
    ASSERT_TRUE(Succeeds(*mage, Turn(bid, "3", "1").ToString()));
    for (TestClient* client : {hero.get(), mage.get()}) {
        const BattleStateResponse state = Pushed(*client, "battle_update");
        // The pushed state already carries the number of the round that follows: ending the first
        // gives 2.
        EXPECT_EQ(state.round, 2);
    }

    // Nobody chooses: the round ends on the server's clock alone.
    for (TestClient* client : {hero.get(), mage.get()}) {
        const BattleStateResponse state = Pushed(*client, "battle_update");
        EXPECT_EQ(state.round, 3);
    }

    Requests::CapitulateRequest surrender;
    surrender.bid = bid;
    ASSERT_TRUE(Succeeds(*mage, surrender.ToString()));
    for (TestClient* client : {hero.get(), mage.get()}) {
        const BattleStateResponse end = Pushed(*client, "battle_end");
        ASSERT_TRUE(end.deads);
        // The size is asserted before indexing, since an empty list would make the next line read
        // past its end.
        ASSERT_EQ(end.deads->size(), 1u);
        EXPECT_EQ((*end.deads)[0].id, mageUid);
        ASSERT_TRUE(end.unbs);
        EXPECT_EQ((*end.unbs)[0].id, heroUid);
    }
}

TEST_F(BattleEndToEndTest, AFightWithTheRobberEndsWhenOneOfThemFalls) {
    auto hero = Connected();
    hero->LoginAs(Hero.Login, Hero.Password);
    ASSERT_TRUE(Succeeds(*hero, Requests::StartRobberyRequest().ToString()));
    const BattleStateResponse opened = Pushed(*hero, "battle_init");
    EXPECT_EQ(opened.type, 12);
    ASSERT_TRUE(opened.bid);

    std::optional<BattleStateResponse> end;
    // The cap of 60 rounds keeps a fight that never finishes from looping forever; end then stays
    // empty and the check after the loop fails.
    for (int round = 0; round < 60 && !end; ++round) {
        const char* part[] = {"1", "2", "3", "4", "5"};
        // The block runs two places ahead of the hit, wrapping at five: round 0 hits "1" and
        // blocks "3", round 3 hits "4" and blocks "1".
        ASSERT_TRUE(Succeeds(*hero, Turn(*opened.bid, part[round % 5], part[(round + 2) % 5]).ToString()));
        // A turn may either continue the fight or finish it, so both commands are accepted;
        // waiting for battle_update alone would miss the end.
        const auto text = hero->Await(
            [](const APIResponse& e) { return !e.a && (e.cmd == "battle_update" || e.cmd == "battle_end"); });
        ASSERT_TRUE(text);
        const auto state = APIResponse::GetResponseOfType<BattleStateResponse>(*text);
        if (state.cmd == "battle_end") {
            end = state;
        }
    }
    ASSERT_TRUE(end);
    // Which side falls is left open, because only the count is checked.
    ASSERT_TRUE(end->deads && end->deads->size() == 1u);
}

} // namespace
} // namespace TuvraTests
