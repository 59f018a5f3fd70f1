/*
 * Checks logging in from the client's request to the server's answer, and what a login changes for
 * later commands. Requests go in through the fixture's Send, and the answers are taken from its
 * recording link, either as raw text or read by the client's own response types. Tests that need
 * to know whether a connection is really logged in send a second command and look at its answer.
 * The version comparison behind some refusals is tested on its own at the end.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "server/GameServerFixture.h"
#include "server/game/ClientVersion.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;

class AuthTest : public Testing::GameServerFixture {};

TEST_F(AuthTest, GoodLoginAnswersWithThePlayersDataInTheClientsFormat) {
    Send(Alice, AuthText("alice", "alice-pw"));
    const std::vector<std::string> sent = link.Take(Alice);
    ASSERT_EQ(sent.size(), 1u);
    // The whole text is compared, so key order and number form count too. Coordinates and walk
    // values travel as strings, such as "-20.25", while health and mana are bare numbers with a
    // decimal, such as 100.0.
    EXPECT_EQ(sent[0],
              R"({"a":"auth","r":"1","uid":"100","pos":["1","10.5","0.0","-20.25"],)"
              R"("walk":["30.0","12.5"],"info":{"rc":1,"sex":"m","lvl":1,"mp":50.0,"hp":100.0,"acclvl":1}})");

    const auto answer = APIResponse::GetResponseOfType<AuthResponse>(sent[0]);
    EXPECT_TRUE(answer.Success());
    // Alice has no battle and no unfinished work, so both keys are left out of the answer. Bob's
    // login in the next test covers the opposite case.
    EXPECT_FALSE(answer.bid.has_value());
    EXPECT_FALSE(answer.craft.has_value());
}

TEST_F(AuthTest, BattleAndUnfinishedWorkAreSentWhenTheyApply) {
    Send(Bob, AuthText("bob", "bob-pw", "4321"));
    const auto answer = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Bob).at(0));
    ASSERT_TRUE(answer.Success());
    EXPECT_EQ(answer.uid, "101");
    EXPECT_EQ(answer.bid, "b9");
    ASSERT_TRUE(answer.craft.has_value());
    EXPECT_EQ(answer.craft->work, "13");
    EXPECT_FLOAT_EQ(answer.craft->tm, 20.0f);
    EXPECT_FLOAT_EQ(answer.craft->tmr, 7.5f);
    ASSERT_TRUE(answer.info.has_value());
    EXPECT_EQ(answer.info->sex, "f");
    EXPECT_EQ(answer.info->rc, 2);
    EXPECT_EQ(answer.info->acclvl, 8);
    EXPECT_EQ(answer.info->lvl, 14);
}

struct Refusal {
    const char* Name;
    std::string Request;
    std::string Error;
};

TEST_F(AuthTest, RefusedLoginsAnswerWithAnErrorAndLeaveTheConnectionLoggedOut) {
    // A wrong password and an unknown login get the same words, so the answer does not tell which
    // logins exist. The digit code has its own message, and an old, missing or unreadable version
    // is answered with "user not found". A code sent for an account without one is refused as
    // well, not ignored.
    const std::vector<Refusal> cases = {
        {"wrong password", AuthText("alice", "bob-pw"), "wrong login or password"},
        {"unknown login", AuthText("mallory", "alice-pw"), "wrong login or password"},
        {"login case differs", AuthText("Alice", "alice-pw"), "wrong login or password"},
        {"no password", R"({"cmd":"auth","login":"alice","version":"0.1057"})", "wrong login or password"},
        {"code missing", AuthText("bob", "bob-pw"), "wrong digit code"},
        {"code wrong", AuthText("bob", "bob-pw", "1234"), "wrong digit code"},
        {"code for an account without one", AuthText("alice", "alice-pw", "1"), "wrong digit code"},
        {"older version", AuthText("alice", "alice-pw", "", "0.1056"), "user not found"},
        {"no version", R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":""})", "user not found"},
        {"version not a number", AuthText("alice", "alice-pw", "", "latest"), "user not found"},
    };
    // Each case gets a connection number of its own, so no refusal can be caused by the case
    // before it.
    ConnectionId connection = 10;
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.Name);
        Send(connection, refusal.Request);
        const Platform::Json::Node answer = link.TakeOne(connection);
        EXPECT_EQ(TextOf(answer, "a"), "auth");
        EXPECT_EQ(TextOf(answer, "r"), "0");
        EXPECT_EQ(TextOf(answer, "err"), refusal.Error);
        EXPECT_EQ(answer.Find("uid"), nullptr);

        // The refusal alone would not show the connection's state. A command that needs a login
        // does.
        Send(connection, R"({"cmd":"room","chid":"1"})");
        EXPECT_EQ(TextOf(link.TakeOne(connection), "err"), "not logged in");
        ++connection;
    }
}

TEST_F(AuthTest, NewerVersionsAreAcceptedComparedAsDecimals) {
    // 0.72 is a larger decimal than 0.1057 even though 72 < 1057.
    for (const char* version : {"0.1057", "0.10570", "0.72", "1", "1.0"}) {
        SCOPED_TRACE(version);
        Send(Alice, AuthText("alice", "alice-pw", "", version));
        EXPECT_EQ(TextOf(link.TakeOne(Alice), "r"), "1");
    }
}

TEST_F(AuthTest, LogLinesNeverCarryThePasswordOrTheDigitCode) {
    // Capturing must start before the requests, because the log lines are read from the standard
    // error stream. Fetching the text ends the capture.
    testing::internal::CaptureStderr();
    Send(Alice, AuthText("alice", "wrong-secret-1"));
    Send(Bob, AuthText("bob", "bob-pw", "9999"));
    Send(Bob, AuthText("bob", "bob-pw", "4321"));
    // The password sits in an object where text is expected, and the next message is not JSON at
    // all. Both would show up in a log line that quoted the raw input.
    Send(Carol, R"({"cmd":"auth","login":"carol","pwd":{"nested":"carol-pw"}})");
    Send(Carol, "not json but contains carol-pw");
    const std::string log = testing::internal::GetCapturedStderr();
    // Proves that something was logged. With an empty log the checks below would pass without
    // testing anything.
    EXPECT_NE(log.find("bob"), std::string::npos) << "logins are logged";
    for (const char* secret : {"wrong-secret-1", "bob-pw", "9999", "4321", "carol-pw"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
    }
}

TEST_F(AuthTest, LoggingInAgainDropsTheOlderConnection) {
    constexpr ConnectionId secondAlice = 7;
    LogIn(Alice, "alice", "alice-pw");
    LogIn(Bob, "bob", "bob-pw", "4321");
    LogIn(secondAlice, "alice", "alice-pw");
    // The second login closes Alice's first connection and leaves Bob's alone.
    EXPECT_EQ(link.Closed, std::set<ConnectionId>{Alice});

    Send(Alice, R"({"cmd":"room"})");
    EXPECT_EQ(TextOf(link.TakeOne(Alice), "err"), "not logged in");
    Send(secondAlice, R"({"cmd":"room"})");
    EXPECT_EQ(TextOf(link.TakeOne(secondAlice), "r"), "1");

    // The transport's late close of the dropped connection does not take the new one out.
    Disconnect(Alice);
    link.Forget();
    Send(Bob, R"({"cmd":"list"})");
    const Platform::Json::Node list = link.TakeOne(Bob);
    // Each entry is an array with the login at index 1. Two entries mean that alice is listed
    // once, through her new connection, even after the old one reported its close.
    ASSERT_EQ(list.Find("ulist")->Size(), 2u);
    EXPECT_EQ(list.Find("ulist")->At(0).At(1).AsText(), "bob");
    EXPECT_EQ(list.Find("ulist")->At(1).At(1).AsText(), "alice");
}

TEST_F(AuthTest, AccountsAddedToTheFileWhileRunningCanLogIn) {
    // A separate store writes to the file the server is using. The server started without dave, so
    // his login works only if it reads the file again.
    AccountStore tool(accounts.File());
    ASSERT_TRUE(tool.Load());
    Account dave;
    dave.Login = "dave";
    dave.PasswordHash = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("dave-pw");
    tool.Put(dave);
    ASSERT_TRUE(tool.Save());

    Send(Alice, AuthText("dave", "dave-pw"));
    const Platform::Json::Node answer = link.TakeOne(Alice);
    EXPECT_EQ(TextOf(answer, "r"), "1");
    // The tool's store gave out this uid when it added dave, so seeing it in the answer shows that
    // the account came from the file.
    EXPECT_EQ(TextOf(answer, "uid"), "103");
}

struct VersionCase {
    const char* Version;
    const char* Minimum;
    bool Older;
};

TEST(ClientVersionTest, ComparesAsDecimalNumbers) {
    // Fractions compare digit by digit as if padded with zeros: 0.105 is 0.1050 and so older than
    // 0.1057, while 0.10570 equals it. Whole parts compare as numbers, so 9.99 is older than 10
    // although "9" sorts after "1". The last five are not plain decimals and count as older than
    // even "0", which makes a malformed version a refused one.
    const VersionCase cases[] = {
        {"0.1057", "0.1057", false},
        {"0.1056", "0.1057", true},
        {"0.72", "0.1057", false},
        {"0.105", "0.1057", true},
        {"0.10570", "0.1057", false},
        {"1", "0.1057", false},
        {"00.2", "0.2", false},
        {"10.0", "9.99", false},
        {"9.99", "10", true},
        {"", "0.1057", true},
        {"0.", "0", true},
        {"-1", "0", true},
        {"1.2.3", "0", true},
        {" 1", "0", true},
    };
    for (const VersionCase& item : cases) {
        EXPECT_EQ(ClientVersion::IsOlder(item.Version, item.Minimum), item.Older)
            << item.Version << " vs " << item.Minimum;
    }
}

} // namespace
} // namespace TuvraServer
