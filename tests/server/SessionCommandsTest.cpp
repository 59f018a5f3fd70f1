/*
 * Feeds request texts straight into the game server, with no socket, and checks the texts it sends
 * back to each connection. The fixture passes requests in with Send, and the recording link keeps
 * the replies until Take or TakeOne empties the connection's queue. Each check therefore covers
 * what was sent since the one before, and an unexpected extra message makes a later count or
 * comparison fail. The tests cover the commands around a session: login, ping, room, list and
 * leaving, as well as refusals, malformed input and handlers added by a test.
 */
#include "network/APIResponse.h"
#include "network/responses/ListResponse.h"
#include "server/GameServerFixture.h"
#include "server/game/CommandContext.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::ChatRow;
using TuvraClient::Network::Responses::ListResponse;
using TuvraClient::Network::Responses::UserRow;

std::vector<UserRow> Users(const std::string& text) {
    // Decoded with the client's own response type, so the tests compare what a player's client
    // would read from the text.
    const auto list = APIResponse::GetResponseOfType<ListResponse>(text);
    std::vector<UserRow> rows;
    for (const UserRow& row : list.Users()) {
        rows.push_back(row);
    }
    return rows;
}

// Keeps the order of the list, so comparing the result also checks how the players are sorted.
std::vector<std::string> UserIds(const std::string& text) {
    std::vector<std::string> ids;
    for (const UserRow& row : Users(text)) {
        ids.push_back(row.uid);
    }
    return ids;
}

class SessionCommandsTest : public Testing::GameServerFixture {};

TEST_F(SessionCommandsTest, RoomAndPingAnswerWithSuccess) {
    Send(Alice, R"({"cmd":"ping"})"); // a ping needs no login
    // The whole text is compared, so the order of the keys and the absence of further ones count
    // too.
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"ping","r":"1"})"});
    LogIn(Alice, "alice", "alice-pw");
    Send(Alice, R"({"cmd":"room","chid":"1"})");
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"room","r":"1"})"});
}

TEST_F(SessionCommandsTest, ListHasARowOfSevenTextsPerPlayerOnline) {
    LogInAll();
    Send(Alice, R"({"cmd":"list"})");
    const std::vector<std::string> sent = link.Take(Alice);
    ASSERT_EQ(sent.size(), 1u);
    const Platform::Json::Node list = Testing::ParseNode(sent[0]);
    EXPECT_EQ(TextOf(list, "cmd"), "list");
    const Platform::Json::Node* ulist = list.Find("ulist");
    ASSERT_NE(ulist, nullptr);
    // The raw JSON is checked before the typed rows, because those hold numbers and cannot tell
    // whether a level went out as "1" or as 1.
    for (const Platform::Json::Node& row : ulist->Elements()) {
        ASSERT_EQ(row.Size(), 7u);
        for (const Platform::Json::Node& element : row.Elements()) {
            EXPECT_EQ(element.GetKind(), Platform::Json::Kind::Text) << row.ToJson();
        }
    }
    const std::vector<UserRow> users = Users(sent[0]);
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0], (UserRow{"100", "alice", 1, 1, 1, 0, "android"}));
    // bob's character is female: the client reads 0 as male.
    EXPECT_EQ(users[1], (UserRow{"101", "bob", 14, 2, 8, 1, "android"}));
    EXPECT_EQ(users[2].uid, "102");
    // With no chat lines the member must still be there, as an empty array.
    ASSERT_NE(list.Find("mlist"), nullptr);
    EXPECT_EQ(list.Find("mlist")->Size(), 0u);
}

TEST_F(SessionCommandsTest, ListNamesThePlatformEachClientLoggedInWith) {
    Send(Alice,
         R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"web","version":"0.1057"})");
    // Drops whatever the login itself sent, so the first text taken below is the answer to the
    // list request.
    link.Forget();
    Send(Alice, R"({"cmd":"list"})");
    EXPECT_EQ(Users(link.Take(Alice).at(0)).at(0).platform, "web");
}

struct Leaving {
    const char* Name;
    const char* Request; // nullptr: the connection closes
};

TEST_F(SessionCommandsTest, APlayerWhoLeavesIsTakenOffTheOthersLists) {
    const Leaving ways[] = {
        {"logout", R"({"cmd":"logout"})"}, {"exit", R"({"cmd":"exit","town":"1"})"}, {"disconnect", nullptr}};
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.Name);
        LogInAll();
        // Logout and exit end the session but leave the connection open, so Bob can still be
        // answered, and his next list is refused. After a disconnect there is nobody left to ask.
        if (way.Request != nullptr) {
            Send(Bob, way.Request);
            // The expected answer is built from the request's own command: for exit it is
            // {"a":"exit","r":"1"}.
            EXPECT_EQ(link.Take(Bob), std::vector<std::string>{
                                          std::string(R"({"a":")") +
                                          TextOf(Testing::ParseNode(way.Request), "cmd") + R"(","r":"1"})"});
            Send(Bob, R"({"cmd":"list"})");
            EXPECT_EQ(TextOf(link.TakeOne(Bob), "err"), "not logged in");
        } else {
            Disconnect(Bob);
        }
        for (const ConnectionId other : {Alice, Carol}) {
            const std::vector<std::string> pushed = link.Take(other);
            // One list per departure: Bob's refused request must push nothing to the others. Bob
            // is 101, so 100 and 102 remain.
            ASSERT_EQ(pushed.size(), 1u);
            EXPECT_EQ(UserIds(pushed[0]), (std::vector<std::string>{"100", "102"}));
        }
        Disconnect(Alice);
        // In the disconnect round this is the second Disconnect for Bob.
        Disconnect(Bob);
        Disconnect(Carol);
        // Those still online get a list as each player goes; these are dropped so that the next
        // round counts from nothing.
        link.Forget();
    }
}

TEST_F(SessionCommandsTest, ACommandOtherThanAuthOrPingNeedsALogin) {
    for (const char* request : {R"({"cmd":"room"})", R"({"cmd":"list"})", R"({"cmd":"msg","msg":"hi"})",
                                R"({"cmd":"msg","ch":"kelvo","msg":{"act":"reqlst"}})", R"({"cmd":"logout"})",
                                R"({"cmd":"exit"})"}) {
        Send(Alice, request);
        const Platform::Json::Node answer = link.TakeOne(Alice);
        // A refusal still names the command it answers, so the client can match it to its request.
        EXPECT_EQ(TextOf(answer, "a"), TextOf(Testing::ParseNode(request), "cmd"));
        EXPECT_EQ(TextOf(answer, "r"), "0");
        EXPECT_EQ(TextOf(answer, "err"), "not logged in");
    }
    // The refused "hi" must not have reached the chat history.
    EXPECT_TRUE(chat.Lines().empty());
}

TEST_F(SessionCommandsTest, UnknownCommandsAreNamedInTheirAnswer) {
    LogIn(Alice, "alice", "alice-pw");
    Send(Alice, R"({"cmd":"fly","ch":"kelvo"})");
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"fly","r":"0","err":"unknown command"})"});
    Send(Bob, R"({"cmd":"fly"})"); // before login as well
    // The command is looked up before the login is checked; the other way round Bob would be told
    // "not logged in".
    EXPECT_EQ(TextOf(link.TakeOne(Bob), "err"), "unknown command");
}

struct Malformed {
    const char* Name;
    std::string Text;
    const char* Error;
};

TEST_F(SessionCommandsTest, MalformedMessagesGetAnErrorAndDisturbNobodyElse) {
    LogIn(Alice, "alice", "alice-pw");
    LogIn(Bob, "bob", "bob-pw", "4321");
    const std::vector<Malformed> cases = {
        {"not JSON", "hello", "bad request: not JSON"},
        {"scrambled with another key", std::string("\x10\x4b\x1f\x02\x55\x7f", 6), "bad request: not JSON"},
        {"invalid UTF-8", "{\"cmd\":\"msg\",\"msg\":\"\xff\xfe\"}", "bad request: not JSON"},
        {"empty", "", "bad request: not JSON"},
        {"array", R"(["cmd","list"])", "bad request: not an object"},
        {"no cmd", R"({"msg":"hi"})", "bad request: no cmd"},
        {"cmd not text", R"({"cmd":{"x":1}})", "bad request: no cmd"},
        {"null cmd", R"({"cmd":null})", "bad request: no cmd"},
    };
    for (const Malformed& item : cases) {
        SCOPED_TRACE(item.Name);
        Send(Bob, item.Text);
        // TakeOne throws unless there is exactly one message, so both silence and a double answer
        // fail the case.
        const Platform::Json::Node answer = link.TakeOne(Bob);
        EXPECT_EQ(TextOf(answer, "r"), "0");
        EXPECT_EQ(TextOf(answer, "err"), item.Error);
        EXPECT_TRUE(link.Take(Alice).empty());
    }
    // A request whose keys do not convert is answered for its command.
    Send(Bob, R"({"cmd":"msg","msg":["a"]})");
    const Platform::Json::Node answer = link.TakeOne(Bob);
    EXPECT_EQ(TextOf(answer, "a"), "msg");
    // Searching from position 0 and finding at 0 means "starts with". The rest of the text comes
    // from the failed conversion and is left open.
    EXPECT_EQ(TextOf(answer, "err").rfind("bad request: ", 0), 0u) << answer.ToJson();

    // Both sessions are still in.
    Send(Bob, R"({"cmd":"room"})");
    EXPECT_EQ(TextOf(link.TakeOne(Bob), "r"), "1");
    Send(Alice, R"({"cmd":"room"})");
    EXPECT_EQ(TextOf(link.TakeOne(Alice), "r"), "1");
}

TEST_F(SessionCommandsTest, NewCommandsPlugIntoTheTableAndTheirFailuresAreContained) {
    // The handler uses Session().Player without a null check, so it leans on the LoggedIn access
    // being enforced before it is called.
    server.Commands().Add("bag", CommandAccess::LoggedIn, [](CommandContext& context) {
        TuvraClient::Network::APIResponse answer;
        answer.r = "1";
        answer.txt = "bag of " + context.Session().Player->Login;
        context.Answer(answer);
    });
    server.Commands().Add("boom", CommandAccess::Anyone,
                          [](CommandContext&) { throw std::runtime_error("handler bug"); });
    LogIn(Alice, "alice", "alice-pw");
    Send(Alice, R"({"cmd":"bag","ch":"kelvo"})");
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"bag","r":"1","txt":"bag of alice"})"});
    Send(Alice, R"({"cmd":"boom"})");
    // The client gets a general "server error"; the exception's own text, "handler bug", stays on
    // the server.
    EXPECT_EQ(link.Take(Alice), std::vector<std::string>{R"({"a":"boom","r":"0","err":"server error"})"});
    // The session must outlive the exception: the same connection is still served.
    Send(Alice, R"({"cmd":"ping"})");
    EXPECT_EQ(TextOf(link.TakeOne(Alice), "r"), "1");
}

} // namespace
} // namespace TuvraServer
