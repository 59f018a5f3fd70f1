/*
 * Runs the server program for each test and talks to it through a bare web socket client that
 * scrambles its JSON with the server's key. A test builds a ServerProcess, opens a ScrambledClient
 * on its Url and Key, waits for the socket to open, then sends a request and reads the answer's
 * `r`, where "1" is success and "0" a refusal. The cases cover both transports, logins, malformed
 * input, the written client configuration and failed starts. No server is shared, so the tests can
 * run in any order.
 */
#include "e2e/support/ServerProcess.h"

#include "e2e/support/ScrambledClient.h"
#include "platform/json/Document.h"

#include <array>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace TuvraTests {
namespace {

const TestAccount Hero{"hero", "hero123", "2468"};
const TestAccount Mage{"mage", "mage123", "1357", 2, "f"};

// A missing member and a JSON null both give an empty string, so the caller's comparison fails
// with a readable value instead of following a null pointer.
std::string TextOf(const Platform::Json::Node& node, std::string_view key) {
    const Platform::Json::Node* member = node.Find(key);
    return member == nullptr || member->IsNull() ? std::string() : member->AsText();
}

// The values are pasted in without JSON escaping, so they must hold no quotes or backslashes.
std::string AuthText(const std::string& login, const std::string& password, const std::string& digits) {
    return R"({"cmd":"auth","v":"0.72","login":")" + login + R"(","pwd":")" + password + R"(","digpwd":")" +
           digits + R"(","client":"android","version":"0.1057"})";
}

// The `r` of the server's answer to `command`, or "none" when no answer came.
std::string Outcome(ScrambledClient& client, std::string_view command) {
    const std::optional<Platform::Json::Node> answer = client.AnswerTo(command);
    return answer ? TextOf(*answer, "r") : "none";
}

// The parameter turns TLS on: false runs the test over ws, true over wss.
class ServerProcessTransportTest : public ::testing::TestWithParam<bool> {};

TEST_P(ServerProcessTransportTest, ServesScrambledAnswersAndStopsCleanlyOnSigterm) {
    ServerProcess server({.Tls = GetParam()});
    // MatchesRegex must match the whole line, so extra text around the address fails too. The port
    // is left open as any run of digits.
    EXPECT_THAT(server.ListeningLine(),
                ::testing::MatchesRegex(GetParam() ? "listening on wss://127\\.0\\.0\\.1:[0-9]+/"
                                                   : "listening on ws://127\\.0\\.0\\.1:[0-9]+/"));
    EXPECT_NE(server.Port(), 0);
    ScrambledClient client(server.Url(), server.Key(), server.CertificateFile().string());
    ASSERT_TRUE(client.WaitOpen()) << server.Url();

    client.Send(R"({"cmd":"ping"})");
    EXPECT_EQ(Outcome(client, "ping"), "1");

    // The client is still connected here on purpose: WaitClosed below then shows that stopping the
    // server ends open connections.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_FALSE(server.IsRunning());
    EXPECT_TRUE(client.WaitClosed());
}

INSTANTIATE_TEST_SUITE_P(Transports, ServerProcessTransportTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wss" : "Ws"; });

TEST(ServerProcessTest, AccountsAddedBeforeAndWhileRunningCanLogIn) {
    ServerProcess server({.Accounts = {Hero}});
    // Hero is there from the start, while Mage is added to a server that is already running.
    server.AddAccount(Mage);
    for (const TestAccount& account : {Hero, Mage}) {
        SCOPED_TRACE(account.Login);
        ScrambledClient client(server.Url(), server.Key());
        ASSERT_TRUE(client.WaitOpen());
        // The wrong password goes first on the same connection: "hero123x" must get "0" and then
        // "hero123" must get "1", so a refused login leaves the connection usable.
        client.Send(AuthText(account.Login, account.Password + "x", account.Digits));
        EXPECT_EQ(Outcome(client, "auth"), "0");
        client.Send(AuthText(account.Login, account.Password, account.Digits));
        EXPECT_EQ(Outcome(client, "auth"), "1");
    }
}

TEST(ServerProcessTest, GarbageIsAnsweredWithAnErrorAndHarmsNobody) {
    ServerProcess server;
    ScrambledClient sender(server.Url(), server.Key());
    ScrambledClient bystander(server.Url(), server.Key());
    ASSERT_TRUE(sender.WaitOpen());
    ASSERT_TRUE(bystander.WaitOpen());

    // Bytes that unscramble to ill-formed UTF-8, a text that is not JSON, JSON that is no request, and a
    // request scrambled with another key.
    const std::array<std::uint8_t, 6> badBytes{0xff, 0xfe, 0x00, 0x80, 0xc3, 0x28};
    sender.SendRaw(badBytes);
    sender.Send("{\"cmd\":");
    sender.Send("[1,2,3]");
    const std::string wrongKey = TuvraClient::Network::XorScrambler("another key").Apply(R"({"cmd":"ping"})");
    sender.SendRaw(std::span(reinterpret_cast<const std::uint8_t*>(wrongKey.data()), wrongKey.size()));
    // One answer for each of the four bad messages above; the count must follow the number of
    // sends.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::optional<std::string> answer = sender.Next();
        ASSERT_TRUE(answer);
        const auto document = Platform::Json::Document::Parse(*answer);
        EXPECT_EQ(TextOf(Platform::Json::Node::From(document.Root()), "r"), "0") << *answer;
    }

    // The sender's own connection must survive its bad messages, and so must the other client's.
    sender.Send(R"({"cmd":"ping"})");
    EXPECT_EQ(Outcome(sender, "ping"), "1");
    bystander.Send(R"({"cmd":"ping"})");
    EXPECT_EQ(Outcome(bystander, "ping"), "1");
}

TEST(ServerProcessTest, ClientConfigPointsAtTheServer) {
    ServerProcess server({.Key = "config-key", .Tls = true});
    std::ifstream file(server.WriteClientConfig());
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Platform::Json::Node config =
        Platform::Json::Node::From(Platform::Json::Document::Parse(text).Root());
    EXPECT_EQ(TextOf(config, "Host"), server.Url());
    EXPECT_EQ(TextOf(config, "Key"), "config-key");
    EXPECT_EQ(TextOf(config, "CaFile"), server.CertificateFile().string());
}

TEST(ServerProcessTest, AServerThatCannotStartIsReportedNotWaitedFor) {
    // The constructor itself has to throw, first over an argument and then over an account with an
    // empty login.
    EXPECT_THROW(ServerProcess({.ExtraArguments = {"--min-version", "not-a-version"}}), std::runtime_error);
    EXPECT_THROW(ServerProcess({.Accounts = {TestAccount{"", "pw"}}}), std::runtime_error);
}

} // namespace
} // namespace TuvraTests
