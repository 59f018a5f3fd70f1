#include "server/GameServerFixture.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

using Testing::TextOf;

// Password checks wait in `slowWork` until the test finishes them, as they wait for the worker pool.
class LoginOrderTest : public Testing::GameServerFixture {
protected:
    LoginOrderTest() : GameServerFixture({}, true) {}

    // The `a` and `r` of every message sent to the connection since the last look, in order.
    std::vector<std::string> Answers(ConnectionId connection) {
        std::vector<std::string> answers;
        for (const Platform::Json::Node& node : link.TakeNodes(connection)) {
            answers.push_back(TextOf(node, "a") + ":" + TextOf(node, "r"));
        }
        return answers;
    }
};

TEST_F(LoginOrderTest, MessagesAfterALoginWaitForItsAnswerWhileOtherConnectionsGoOn) {
    Send(Alice, AuthText("alice", "alice-pw"));
    Send(Alice, R"({"cmd":"ping"})");
    Send(Bob, R"({"cmd":"ping"})");
    EXPECT_TRUE(Answers(Alice).empty());
    EXPECT_EQ(Answers(Bob), (std::vector<std::string>{"ping:1"}));
    EXPECT_EQ(slowWork.Pending(), 1u);

    slowWork.FinishAll();
    EXPECT_EQ(Answers(Alice), (std::vector<std::string>{"auth:1", "ping:1"}));
}

TEST_F(LoginOrderTest, AHeldLoginWaitsInTurnAndHoldsWhatCameAfterIt) {
    Send(Alice, AuthText("alice", "wrong"));
    Send(Alice, AuthText("alice", "alice-pw"));
    Send(Alice, R"({"cmd":"room","chid":"1"})");

    slowWork.FinishAll();
    EXPECT_EQ(Answers(Alice), (std::vector<std::string>{"auth:0"}));
    ASSERT_EQ(slowWork.Pending(), 1u);

    slowWork.FinishAll();
    // The room request is allowed because it ran after the login.
    EXPECT_EQ(Answers(Alice), (std::vector<std::string>{"auth:1", "room:1"}));
}

TEST_F(LoginOrderTest, ACheckFinishingAfterTheConnectionWentLogsNobodyIn) {
    Send(Alice, AuthText("alice", "alice-pw"));
    Disconnect(Alice);
    slowWork.FinishAll();
    EXPECT_TRUE(link.Take(Alice).empty());
    EXPECT_TRUE(server.State().Players.LoggedIn().empty());
}

TEST_F(LoginOrderTest, TooManyMessagesWaitingBehindALoginCloseTheConnection) {
    Send(Alice, AuthText("alice", "alice-pw"));
    for (std::size_t i = 0; i <= settings.MaxHeldMessages; ++i) {
        Send(Alice, R"({"cmd":"ping"})");
    }
    EXPECT_EQ(link.Closed, std::set<ConnectionId>{Alice});
    const Platform::Json::Node refusal = link.TakeOne(Alice);
    EXPECT_EQ(TextOf(refusal, "err"), "too many messages");

    slowWork.FinishAll();
    Send(Alice, R"({"cmd":"ping"})");
    EXPECT_TRUE(link.Take(Alice).empty()) << "nothing more is handled for a connection being closed";
}

} // namespace
} // namespace TuvraServer
