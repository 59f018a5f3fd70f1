// The client's session against the real tuvra-server over loopback: every exchange below goes through
// the real web socket, the XOR framing and the server's command table.
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "network/APIResponse.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/responses/AuthResponse.h"
#include "network/responses/ListResponse.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TuvraTests {
namespace {

using namespace TuvraClient::Network;
using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Hero has a digit code and Mage has none, so both kinds of login are covered.
const TestAccount Hero{"hero", "hero123", "2468"};
const TestAccount Mage{"mage", "mage123", ""};

ServerProcess::Options WithAccounts(bool tls = false) {
    ServerProcess::Options options;
    options.Accounts = {Hero, Mage};
    options.Tls = tls;
    return options;
}

// One server for the whole suite: starting it (and hashing passwords) is the slow part.
class SessionEndToEndTest : public testing::Test {
protected:
    // The tests share this server and what it remembers, such as chat lines, so none may count on
    // a fresh one.
    static void SetUpTestSuite() { Server = std::make_unique<ServerProcess>(WithAccounts()); }
    static void TearDownTestSuite() { Server.reset(); }

    // Opens a new connection to the shared server. ASSERT_TRUE needs a function returning void, so
    // a failed connection is only recorded here and the test goes on with the unconnected client.
    std::unique_ptr<TestClient> Connected() {
        auto client = std::make_unique<TestClient>(*Server);
        EXPECT_TRUE(client->Connect()) << "no connection to " << Server->Url();
        return client;
    }

    static std::unique_ptr<ServerProcess> Server;
};

// The member is not declared inline, so it needs this one definition outside the class.
std::unique_ptr<ServerProcess> SessionEndToEndTest::Server;

TEST_F(SessionEndToEndTest, AGoodLoginIsWelcomedWithThePlayersCharacter) {
    auto client = Connected();
    const auto answer = client->Login(Hero.Login, Hero.Password, Hero.Digits);
    ASSERT_TRUE(answer);
    const auto auth = APIResponse::GetResponseOfType<Responses::AuthResponse>(*answer);
    EXPECT_TRUE(auth.Success());
    EXPECT_TRUE(auth.uid && !auth.uid->empty());
    ASSERT_TRUE(auth.info);
    EXPECT_EQ(auth.info->rc, Hero.Race);
    EXPECT_EQ(auth.info->sex, "m");
    // Both optionals are checked before the sizes below read through them.
    ASSERT_TRUE(auth.walk && auth.pos);
    EXPECT_EQ(auth.walk->size(), 2u);
    EXPECT_EQ(auth.pos->size(), 4u);
}

TEST_F(SessionEndToEndTest, RefusedLoginsSayWhy) {
    struct Case {
        const char* Name;
        std::string Login, Password, Digits, Version;
        // Only the outdated client has its exact text pinned; the others need just some non-empty
        // error.
        std::optional<std::string> Error; // nothing: any error text
    };
    const Case cases[] = {
        {"wrong password", Hero.Login, "not-it", Hero.Digits, "0.1057", std::nullopt},
        {"unknown login", "nobody", "x", "", "0.1057", std::nullopt},
        {"wrong digit code", Hero.Login, Hero.Password, "0000", "0.1057", std::nullopt},
        {"outdated client", Hero.Login, Hero.Password, Hero.Digits, "0.1000", "user not found"},
    };
    for (const Case& c : cases) {
        // Each case gets its own connection, so one refusal cannot affect the next.
        auto client = Connected();
        const auto answer = client->Login(c.Login, c.Password, c.Digits, c.Version);
        ASSERT_TRUE(answer) << c.Name;
        const auto envelope = APIResponse::GetResponseObject(*answer);
        EXPECT_EQ(envelope.r, "0") << c.Name;
        ASSERT_TRUE(envelope.err) << c.Name;
        EXPECT_FALSE(envelope.err->empty()) << c.Name;
        if (c.Error) {
            EXPECT_EQ(envelope.err, c.Error) << c.Name;
        }
    }
}

TEST_F(SessionEndToEndTest, RoomAndPingAreAnswered) {
    auto client = Connected();
    client->LoginAs(Hero.Login, Hero.Password, Hero.Digits);
    for (const std::string& request :
         {Requests::SetRoomRequest().ToString(), Requests::PingRequest().ToString()}) {
        // The command name is read back from the request's own `cmd`, so the loop awaits the right
        // answer without a second list of names.
        const std::string command = APIResponse::GetResponseObject(request).cmd.value_or("");
        client->Send(request);
        const auto answer = client->AwaitAnswer(command);
        ASSERT_TRUE(answer) << command;
        EXPECT_TRUE(APIResponse::GetResponseObject(*answer).Success()) << *answer;
    }
}

TEST_F(SessionEndToEndTest, TheListNamesBothPlayersOnline) {
    auto hero = Connected();
    auto mage = Connected();
    const std::string heroUid = hero->LoginAs(Hero.Login, Hero.Password, Hero.Digits);
    const std::string mageUid = mage->LoginAs(Mage.Login, Mage.Password);

    hero->Send(Requests::ListRequest().ToString());
    // The list is awaited as a push, not with AwaitAnswer as the room and ping replies are.
    const auto list = hero->AwaitPush("list");
    ASSERT_TRUE(list);
    const IncomingMessage message(*list);
    const auto response = message.Read<Responses::ListResponse>();
    std::vector<std::string> uids;
    for (const auto& row : response.Users()) {
        uids.push_back(row.uid);
    }
    // The match is exact apart from order: a player still listed from an earlier test would fail
    // it, so closed connections must have left the list by now.
    EXPECT_THAT(uids, UnorderedElementsAre(heroUid, mageUid));
}

TEST_F(SessionEndToEndTest, AUserMessageIsRelayedToTheOthersWithTheSendersId) {
    auto hero = Connected();
    auto mage = Connected();
    const std::string heroUid = hero->LoginAs(Hero.Login, Hero.Password, Hero.Digits);
    mage->LoginAs(Mage.Login, Mage.Password);

    Requests::UserMessages::MoveMode running;
    running.msg->mode = 1;
    hero->Send(running.ToString());

    // A relayed message carries `fid`, the sender's id. The server's chat notices share the
    // command "msg" but have no `fid`, so the filter needs both conditions.
    const auto relayed =
        mage->Await([](const APIResponse& e) { return e.cmd == "msg" && e.fid.has_value(); });
    ASSERT_TRUE(relayed);
    const IncomingMessage message(*relayed);
    EXPECT_EQ(message.Envelope().fid, heroUid);
    std::optional<std::string> act;
    // True means the message names an act, which lands in `act`; the chat test below expects false
    // for a plain notice.
    EXPECT_TRUE(message.GetMessageResponseType(act));
    EXPECT_EQ(act, "mmode");
    EXPECT_EQ(message.Root().Find("msg")->Find("mode")->AsInteger(), 1);
    // Proving that nothing arrives means waiting the full time, so it is kept to 200 ms. This runs
    // after Mage has received the message, when the server has already handled it.
    EXPECT_FALSE(
        hero->Await([](const APIResponse& e) { return e.fid.has_value(); }, std::chrono::milliseconds(200)))
        << "the sender does not get its own message back";
}

TEST_F(SessionEndToEndTest, AChatLineReachesEveryoneAndStaysInTheHistory) {
    auto hero = Connected();
    auto mage = Connected();
    hero->LoginAs(Hero.Login, Hero.Password, Hero.Digits);
    mage->LoginAs(Mage.Login, Mage.Password);

    // Cyrillic takes several bytes a letter in UTF-8, so the line also checks that such text
    // survives the scrambling and JSON both ways.
    const std::string line = "Привет всем, кто идёт в шахту?";
    Requests::ChatMessageRequest chat;
    chat.msg = line;
    hero->Send(chat.ToString());

    // The sender is told as well, unlike with the relayed user message above. Only the kind of
    // notice is checked here; the text itself is looked for in the history.
    for (TestClient* client : {hero.get(), mage.get()}) {
        const auto notice = client->Await([](const APIResponse& e) { return e.cmd == "msg" && !e.fid; });
        ASSERT_TRUE(notice);
        std::optional<std::string> text;
        EXPECT_FALSE(IncomingMessage(*notice).GetMessageResponseType(text)) << "a plain chat notice";
    }

    // Mage asks, not the sender, so the line must come from the server's history.
    mage->Send(Requests::ListRequest().ToString());
    const auto list = mage->AwaitPush("list");
    ASSERT_TRUE(list);
    const IncomingMessage message(*list);
    const auto response = message.Read<Responses::ListResponse>();
    std::vector<std::string> lines;
    for (const auto& row : response.Messages()) {
        lines.push_back(row.message);
    }
    // Contains rather than an exact match, since the shared server may hold lines from elsewhere
    // in the suite.
    EXPECT_THAT(lines, Contains(line));
}

TEST_F(SessionEndToEndTest, SendingBeforeTheConnectionOpensRaisesConnectionError) {
    // Connect is deliberately not called. The send must then report exactly one error with this
    // text.
    TestClient client(*Server);
    client.Send(Requests::PingRequest().ToString());
    EXPECT_THAT(client.ConnectionErrors(), ElementsAre("WebSocket is not in open state."));
}

TEST(SecureSessionEndToEndTest, AWssSessionTrustsTheServersCertificateAsTheExtraAuthority) {
    // The suite's shared server runs without TLS, so this test starts its own.
    ServerProcess server(WithAccounts(/*tls=*/true));
    ASSERT_EQ(server.Url().rfind("wss://", 0), 0u);
    TestClient client(server);
    ASSERT_TRUE(client.Connect());
    // LoginAs returns the player's uid, so a non-empty result shows that the login went through
    // over TLS.
    EXPECT_FALSE(client.LoginAs(Mage.Login, Mage.Password).empty());
}

} // namespace
} // namespace TuvraTests
