// The world the client program builds from the real server's items, kept in step with what another
// player takes and with what the server brings back.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "map/data/ItemId.h"
#include "network/IncomingMessage.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace TuvraTests {
namespace {

using TuvraClient::Network::APIResponse;
using TuvraClient::Network::IncomingMessage;
namespace Requests = TuvraClient::Network::Requests;
namespace Responses = TuvraClient::Network::Responses;

const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", ""};

const std::string LogInAsHero = "until LoginState 20\n"
                                "type LoginPanel/LoginInput hero\n"
                                "type LoginPanel/PasswordInput hero123\n"
                                "click LoginPanel/LoginButton\n"
                                "until GameplayState 40\n";

// Long enough to see the item gone before it returns, short enough for a test.
constexpr int RespawnSeconds = 6;
// The client prints its state this often, this many times: about 50 seconds of watching in all, so a
// loaded machine has room for the map answers, the relay and the return.
constexpr const char* PollEvery = "0.5";
constexpr int Polls = 100;

// The parts of the driver's "world" state this test follows.
struct WorldState {
    std::int64_t Tiles = 0;
    std::int64_t StandingOfKind = 0;
};

WorldState ReadWorld(const std::string& stateLine, char kind) {
    const auto document = Platform::Json::Document::Parse(stateLine);
    WorldState state;
    const auto world = document.Root().Find("world");
    if (!world || !world->IsObject()) {
        return state;
    }
    if (const auto tiles = world->Find("tiles")) {
        state.Tiles = tiles->AsInteger();
    }
    if (const auto objects = world->Find("objects")) {
        if (const auto count = objects->Find(std::string(1, kind))) {
            state.StandingOfKind = count->AsInteger();
        }
    }
    return state;
}

// A tree or a stone the server has standing in the 3 x 3 chunks around the spawn.
std::optional<Responses::ItemRow> StandingTreeOrStone(TestClient& client) {
    return FindStanding(client, 1, [](const Responses::ItemRow& row) {
        return row.type.starts_with('w') || row.type.starts_with('k');
    });
}

// Takes the item with "get" and, on success, sends the relay the taker's client sends.
bool Take(TestClient& client, const Responses::ItemRow& item) {
    Requests::GetItemRequest get;
    get.pos = {item.x, 0.0f, item.y};
    client.Send(get.ToString());
    const auto answer = client.AwaitAnswer("get");
    if (!answer || !APIResponse::GetResponseObject(*answer).Success()) {
        return false;
    }
    Requests::UserMessages::ItemColleted collected;
    collected.msg->itemid = Environment::Map::ItemId(item.x, item.y);
    client.Send(collected.ToString());
    return true;
}

// What the watcher has seen, in the order it must see it.
enum class Seen { NotYetBuilt, Taken, Gone, Back };

TEST(WorldEndToEndTest, AnItemAnotherPlayerTakesGoesAwayAndComesBackAsASpawn) {
    ServerProcess::Options options;
    options.Accounts = {Hero, Mage};
    options.ExtraArguments = {"--respawn-seconds", std::to_string(RespawnSeconds)};
    ServerProcess server(options);
    TestClient mage(server);
    ASSERT_TRUE(mage.Connect());
    mage.LoginAs(Mage.Login, Mage.Password);
    const auto item = StandingTreeOrStone(mage);
    ASSERT_TRUE(item) << "no tree or stone stands around the spawn";
    const char kind = item->type.front();

    std::string script = LogInAsHero;
    for (int poll = 0; poll < Polls; ++poll) {
        script += std::string("state\nwait ") + PollEvery + "\n";
    }
    Seen seen = Seen::NotYetBuilt;
    WorldState built;
    bool taken = false;
    const ClientRun run =
        RunScript(server, script, {.Fast = false, .OnState = [&](const std::string& line) {
                                       const WorldState now = ReadWorld(line, kind);
                                       switch (seen) {
                                       case Seen::NotYetBuilt:
                                           if (now.Tiles == 225 && now.StandingOfKind > 0) {
                                               built = now;
                                               taken = Take(mage, *item);
                                               seen = Seen::Taken;
                                           }
                                           break;
                                       case Seen::Taken:
                                           if (now.StandingOfKind == built.StandingOfKind - 1) {
                                               seen = Seen::Gone;
                                           }
                                           break;
                                       case Seen::Gone:
                                           if (now.StandingOfKind == built.StandingOfKind) {
                                               seen = Seen::Back;
                                           }
                                           break;
                                       case Seen::Back:
                                           break;
                                       }
                                   }});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(built.Tiles, 225);
    EXPECT_GT(built.StandingOfKind, 0) << "the map answers placed no '" << kind << "' objects";
    EXPECT_TRUE(taken) << "the server refused the item at (" << item->x << ", " << item->y << ")";
    EXPECT_NE(seen, Seen::NotYetBuilt) << "the 3 x 3 area with its objects was never built";
    EXPECT_NE(seen, Seen::Taken) << "the taken '" << item->type << "' still stands for the other player";
    EXPECT_EQ(seen, Seen::Back) << "the item did not come back after " << RespawnSeconds << " s";
}

} // namespace
} // namespace TuvraTests
