/*
 * Checks over real sockets how the server bounds what one client can cost it: message size,
 * messages per second and bytes waiting to be sent. The first tests run a whole host with small
 * limits and a clock that stands still, and also check that answers keep the order of the
 * requests. The last test uses a bare web-socket server and a hand-written client that stops
 * reading. Network callbacks hand their results to the test through promises, and the waits on
 * those have time limits, so a missing event fails the test instead of hanging it.
 */
#include "e2e/support/ScrambledClient.h"
#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketServer.h"
#include "server/HostWithAlice.h"
#include "server/ServerTestSupport.h"
#include "server/accounts/PasswordHasher.h"
#include "server/host/ServerHost.h"

#include <arpa/inet.h>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TuvraServer {
namespace {

using namespace std::chrono_literals;
using Testing::TextOf;
using TuvraTests::ScrambledClient;

constexpr const char* Key = "limits-test-key";
constexpr std::size_t MessageLimit = 8 * 1024;
constexpr int PerSecond = 5;

// The host with small limits. Its clock stands still, so every message falls in the same second.
class ConnectionLimitsTest : public Testing::HostWithAlice<Testing::FixedClock> {
protected:
    ConnectionLimitsTest() : HostWithAlice(HostOptions()) {}

    // Static because it runs while the base class is still being constructed, before this object's
    // own part exists.
    static ServerHost::Options HostOptions() {
        ServerHost::Options options;
        options.Key = Key;
        options.MaxMessageBytes = MessageLimit;
        options.MessagesPerSecond = PerSecond;
        return options;
    }
};

// Both requests go out without waiting for an answer. The password check takes longer and runs
// elsewhere, so the server has to hold "room" back until the login is done. Otherwise "room" could
// be answered first, or be handled for a player who is not logged in yet.
TEST_F(ConnectionLimitsTest, ALoginCheckedOnTheWorkersIsAnsweredBeforeWhatFollowsIt) {
    ScrambledClient client(host.Url(), Key);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(
        R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"android","version":"0.1057"})");
    client.Send(R"({"cmd":"room","chid":"1"})");
    for (const char* expected : {"auth", "room"}) {
        const std::optional<std::string> answer = client.Next();
        ASSERT_TRUE(answer) << "no answer for " << expected;
        const Platform::Json::Node node = Testing::ParseNode(*answer);
        EXPECT_EQ(TextOf(node, "a"), expected);
        EXPECT_EQ(TextOf(node, "r"), "1") << *answer;
    }
}

// The close code a client gets after sending one message of `size` bytes; 0 when it stays open.
std::uint16_t CloseCodeAfterSending(const std::string& url, std::size_t size) {
    // A promise takes a value only once, so this relies on one open, one close and at most one
    // answer per client.
    std::promise<void> opened;
    std::promise<std::uint16_t> closed;
    std::promise<void> answered;
    // After the promises, so its io thread ends before they go.
    Platform::Net::WebSocketClient client(url);
    client.OnOpen.Subscribe([&] { opened.set_value(); });
    client.OnMessage.Subscribe([&](std::span<const std::uint8_t>) { answered.set_value(); });
    client.OnClose.Subscribe([&](std::uint16_t code, const std::string&) { closed.set_value(code); });
    client.Connect();
    if (opened.get_future().wait_for(20s) != std::future_status::ready) {
        // 1 stands for a timeout. It cannot be mistaken for a result, since 0 means answered and
        // web-socket close codes start at 1000.
        return 1;
    }
    // The bytes are not a valid request, but any answer shows that the message got past the size
    // check.
    const std::vector<std::uint8_t> message(size, 'x');
    client.Send(message);
    auto closing = closed.get_future();
    auto answer = answered.get_future();
    // Waits for whichever comes first, a close or an answer. The close is looked at first, so it
    // wins if both have happened; its 10 ms wait also keeps the loop from spinning.
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < deadline;) {
        if (closing.wait_for(10ms) == std::future_status::ready) {
            return closing.get();
        }
        if (answer.wait_for(0s) == std::future_status::ready) {
            return 0;
        }
    }
    return 1;
}

TEST_F(ConnectionLimitsTest, AMessageOverTheSizeLimitClosesTheConnectionAsTooBig) {
    // The limit itself is still allowed: 8192 bytes get an answer, while 8193 close the connection
    // with 1009, the standard code for a message that is too big.
    EXPECT_EQ(CloseCodeAfterSending(host.Url(), MessageLimit), 0) << "a message at the limit is answered";
    EXPECT_EQ(CloseCodeAfterSending(host.Url(), MessageLimit + 1), 1009);
}

TEST_F(ConnectionLimitsTest, AFloodGetsOneErrorAfterWhatWasAllowedAndThenTheConnectionCloses) {
    ScrambledClient client(host.Url(), Key);
    ASSERT_TRUE(client.WaitOpen());
    try {
        // Sends 25 pings within one second of the server's clock. The first 5 are answered, the
        // sixth brings the error, and the rest must get nothing.
        for (int i = 0; i < PerSecond + 20; ++i) {
            client.Send(R"({"cmd":"ping"})");
        }
    } catch (const std::exception&) {
        // The server may close the connection before the last of these is written.
    }
    for (int i = 0; i < PerSecond; ++i) {
        const std::optional<std::string> answer = client.Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(TextOf(Testing::ParseNode(*answer), "a"), "ping");
    }
    const std::optional<std::string> refusal = client.Next();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(TextOf(Testing::ParseNode(*refusal), "err"), "too many messages");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_FALSE(client.Next(100ms)) << "nothing after the refusal";
}

// A client on a plain socket that makes the web-socket handshake and then reads nothing more until told.
class SilentClient {
public:
    explicit SilentClient(std::uint16_t port) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The small receive buffer is set before connecting, because the window is agreed on then.
        // It makes unread data pile up on the server's side sooner.
        const int small = 4096;
        ::setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        // After 20 seconds without data recv fails, so a server that never ends the connection
        // cannot block the test.
        const timeval timeout{20, 0};
        ::setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect");
        }
        const std::string upgrade =
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        ::send(_socket, upgrade.data(), upgrade.size(), 0);
        std::string reply;
        char byte = 0;
        // Reads one byte at a time to stop exactly at the blank line that ends the headers. A
        // larger read could swallow the start of the first frame.
        while (reply.find("\r\n\r\n") == std::string::npos && ::recv(_socket, &byte, 1, 0) == 1) {
            reply += byte;
        }
        Upgraded = reply.rfind("HTTP/1.1 101", 0) == 0;
    }
    // The object owns the descriptor, and a copy would close it a second time.
    SilentClient(const SilentClient&) = delete;
    SilentClient& operator=(const SilentClient&) = delete;
    ~SilentClient() { ::close(_socket); }

    // Reads until the server ends the connection; how many bytes came, nothing when it did not end.
    std::optional<std::size_t> ReadToEnd() {
        std::vector<char> buffer(64 * 1024);
        std::size_t total = 0;
        for (;;) {
            const ssize_t got = ::recv(_socket, buffer.data(), buffer.size(), 0);
            if (got > 0) {
                total += static_cast<std::size_t>(got);
            } else if (got == 0 || errno == ECONNRESET) {
                // A reset counts as an end too, since a server that drops a connection with data
                // still unsent may reset it. Other errors, the receive timeout among them, give
                // nullopt.
                return total;
            } else {
                return std::nullopt;
            }
        }
    }

    bool Upgraded = false;

private:
    int _socket;
};

TEST(SlowReaderTest, AClientThatStopsReadingIsDroppedOnceItsQueuePassesTheLimit) {
    Platform::Net::WebSocketServer::Options options;
    // Four of the 64 KiB chunks sent below fill this queue, once the socket buffers take no more.
    options.MaxQueuedBytes = 256 * 1024;
    Platform::Net::WebSocketServer server(options);
    std::promise<Platform::Net::WebSocketServer::ConnectionId> connected;
    std::promise<void> dropped;
    server.OnConnect.Subscribe([&](auto id, const std::string&) { connected.set_value(id); });
    server.OnDisconnect.Subscribe([&](auto) { dropped.set_value(); });
    server.Start();

    SilentClient client(server.Port());
    ASSERT_TRUE(client.Upgraded);
    auto connection = connected.get_future();
    ASSERT_EQ(connection.wait_for(20s), std::future_status::ready);
    const auto id = connection.get();
    const std::vector<std::uint8_t> chunk(64 * 1024, 'x');
    constexpr std::size_t Chunks = 512; // 32 MiB, far more than the socket buffers of both sides hold
    // The connection may be dropped partway through, so the later sends go to an id that is
    // already gone.
    for (std::size_t i = 0; i < Chunks; ++i) {
        server.Send(id, chunk);
    }
    ASSERT_EQ(dropped.get_future().wait_for(20s), std::future_status::ready);
    const std::optional<std::size_t> received = client.ReadToEnd();
    ASSERT_TRUE(received) << "the server did not end the connection";
    // Getting less than the full 32 MiB shows that the server threw the rest of the queue away
    // instead of delivering it before closing.
    EXPECT_LT(*received, Chunks * chunk.size());
}

} // namespace
} // namespace TuvraServer
