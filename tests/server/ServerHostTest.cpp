/*
 * Runs a ServerHost and talks to it as a game client would, over its WebSocket address and with
 * texts scrambled by a shared key; only the unscrambling is also checked by a direct call. The
 * fixture's tests use a host already running with Alice's account, while the last two tests build
 * their own stores and host. Such a host needs Start, then Run on a thread of its own, then Stop
 * and a join before it is destroyed.
 */
#include "server/host/ServerHost.h"

#include "e2e/support/ScrambledClient.h"
#include "server/HostWithAlice.h"
#include "server/ServerTestSupport.h"
#include "server/accounts/PasswordHasher.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraTests::ScrambledClient;

TEST(ServerHostUnscrambleTest, GivesTheTextBackWithIllFormedBytesReplaced) {
    const TuvraClient::Network::XorScrambler scrambler("host-key");
    // Every expected replacement is U+FFFD, the bytes ef bf bd. The cut-off sequence e2 82 becomes
    // one of them, but c0 af becomes two: c0 can begin no sequence, and af is then a continuation
    // byte standing alone.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {R"({"cmd":"ping"})", R"({"cmd":"ping"})"},
        {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"\xe2\x82", "\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::string scrambled = scrambler.Apply(text);
        // The length comes from the string, so a zero byte in the scrambled text does not end the
        // view early.
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(scrambled.data()), scrambled.size());
        EXPECT_EQ(ServerHost::Unscramble(scrambler, bytes), expected);
    }
}

// The host with its options of every day and the system clock.
class ServerHostTest : public Testing::HostWithAlice<SystemServerClock> {
protected:
    // Goes into the host's options and into each client of the fixture; both ends have to scramble
    // with the same key to read each other.
    static constexpr const char* Key = "host-test-key";

    ServerHostTest() : HostWithAlice(HostOptions()) {}

    // Static because the constructor calls it for the base class's argument, before any part of
    // this object exists.
    static ServerHost::Options HostOptions() {
        ServerHost::Options options;
        options.Key = Key;
        return options;
    }

    static std::string AliceAuth() {
        return R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"android","version":"0.1057"})";
    }

    // The `r` of the answer to `command`, "none" when none came.
    static std::string Outcome(ScrambledClient& client, std::string_view command) {
        const auto answer = client.AnswerTo(command);
        return answer ? TextOf(*answer, "r") : "none";
    }
};

TEST_F(ServerHostTest, AnswersEachMessageInTheOrderItCame) {
    EXPECT_EQ(host.Url(), "ws://127.0.0.1:" + std::to_string(host.Port()) + "/");
    ScrambledClient client(host.Url(), Key);
    ASSERT_TRUE(client.WaitOpen());
    const std::vector<std::pair<std::string, std::string>> requests = {
        {R"({"cmd":"ping"})", "1"}, {"not json", "0"},       {R"({"cmd":"list"})", "0"},
        {R"({"cmd":"ping"})", "1"}, {R"({"nocmd":1})", "0"}, {R"({"cmd":"ping"})", "1"},
    };
    // The whole batch goes out before the first answer is read, so several requests can be waiting
    // at once and a swapped pair of answers would show.
    for (const auto& request : requests) {
        client.Send(request.first);
    }
    for (const auto& [text, outcome] : requests) {
        SCOPED_TRACE(text);
        // Next takes whichever message is first, so an answer out of turn is compared here instead
        // of being skipped.
        const std::optional<std::string> answer = client.Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(TextOf(Testing::ParseNode(*answer), "r"), outcome) << *answer;
    }
}

TEST_F(ServerHostTest, LoggingInAgainClosesTheEarlierConnectionOnly) {
    ScrambledClient first(host.Url(), Key);
    ScrambledClient second(host.Url(), Key);
    ASSERT_TRUE(first.WaitOpen());
    ASSERT_TRUE(second.WaitOpen());
    first.Send(AliceAuth());
    // The first login has to be answered before the second is sent: two connections have no order
    // between them, and the test needs to know which login is the earlier.
    ASSERT_EQ(Outcome(first, "auth"), "1");

    second.Send(AliceAuth());
    EXPECT_EQ(Outcome(second, "auth"), "1");
    EXPECT_TRUE(first.WaitClosed());
    second.Send(R"({"cmd":"ping"})");
    EXPECT_EQ(Outcome(second, "ping"), "1");
}

TEST(ServerHostChatTest, AChatLineIsInTheSavedHistoryOnceTheHostHasGone) {
    Testing::TempFolder folder;
    AccountStore accounts(folder.Path() / AccountStore::FileName);
    Account alice;
    alice.Login = "alice";
    alice.PasswordHash = *PasswordHasher(PasswordHasher::Limits::Minimum()).Hash("alice-pw");
    accounts.Put(alice);
    ChatHistory chat(folder.Path() / ChatHistory::FileName);
    SystemServerClock clock;
    {
        ServerHost::Options options;
        options.Key = "chat-key";
        ServerHost host(accounts, chat, clock, options);
        host.Start();
        std::thread state([&host] { host.Run(); });
        {
            ScrambledClient client(host.Url(), options.Key);
            ASSERT_TRUE(client.WaitOpen());
            client.Send(
                R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"android","version":"0.1057"})");
            client.Send(R"({"cmd":"msg","msg":"Привет всем"})");
            // Messages of one connection are answered in order, so the answer to this ping tells
            // that the chat line before it has been handled when Stop is called.
            client.Send(R"({"cmd":"ping"})");
            EXPECT_TRUE(client.AnswerTo("ping"));
        }
        host.Stop();
        // The thread uses the host by reference, so it must have ended before the scope destroys
        // the host.
        state.join();
    }
    // A second history on the same path sees only what reached the disk, not the line still held
    // by the first object.
    ChatHistory saved(folder.Path() / ChatHistory::FileName);
    ASSERT_TRUE(saved.Load());
    ASSERT_EQ(saved.Lines().size(), 1u);
    EXPECT_EQ(saved.Lines().front().Message, "Привет всем");
}

TEST(ServerHostStartTest, APortInUseFailsWithTheAddress) {
    Testing::TempFolder folder;
    AccountStore accounts(folder.Path() / AccountStore::FileName);
    ChatHistory chat(folder.Path() / ChatHistory::FileName);
    SystemServerClock clock;
    ServerHost::Options options;
    options.Key = "k";
    ServerHost first(accounts, chat, clock, options);
    first.Start();
    // The port is read back after Start, so the second host asks for the very one the first is
    // listening on.
    options.Port = first.Port();
    ServerHost second(accounts, chat, clock, options);
    try {
        second.Start();
        FAIL() << "a second server started on port " << options.Port;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("127.0.0.1:" + std::to_string(options.Port)),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace TuvraServer
