#include "platform/net/WebSocketServer.h"

#include "platform/net/WebSocketClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Net {
namespace {

using namespace std::chrono_literals;
using ConnectionId = WebSocketServer::ConnectionId;

constexpr auto Timeout = 20s;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Waits, bounded by a timeout, for something the io threads change.
class Waiter {
public:
    template <class Ready> bool WaitUntil(Ready ready) {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, Timeout, ready);
    }
    template <class Change> void Apply(Change change) {
        {
            std::lock_guard guard(Mutex);
            change();
        }
        Changed.notify_all();
    }

    std::mutex Mutex;
    std::condition_variable Changed;
};

// A client that keeps every message it receives as text.
class Receiver {
public:
    explicit Receiver(std::uint16_t port) : _socket("ws://127.0.0.1:" + std::to_string(port) + "/") {
        _socket.OnMessage.Subscribe([this](std::span<const std::uint8_t> bytes) {
            _waiter.Apply([&] { _received.emplace_back(bytes.begin(), bytes.end()); });
        });
        _socket.Connect();
    }

    // Every message received before the first "end" (which a test sends last), or all of them when
    // none came in time.
    std::vector<std::string> UntilEnd() {
        const auto end = [this] { return std::find(_received.begin(), _received.end(), "end"); };
        _waiter.WaitUntil([&] { return end() != _received.end(); });
        std::lock_guard guard(_waiter.Mutex);
        return {_received.begin(), end()};
    }

private:
    Waiter _waiter;
    std::vector<std::string> _received;
    WebSocketClient _socket;
};

// A server on a free loopback port that notes the id of every connection in the order they opened.
class WebSocketServerTest : public ::testing::Test {
protected:
    WebSocketServerTest() {
        server.OnConnect.Subscribe([this](ConnectionId id, const std::string&) {
            _waiter.Apply([&] { _connected.push_back(id); });
        });
        server.Start();
    }

    // Connects one more receiver and returns the server's id for it.
    ConnectionId Connect(std::unique_ptr<Receiver>& receiver) {
        const std::size_t before = Connected().size();
        receiver = std::make_unique<Receiver>(server.Port());
        EXPECT_TRUE(_waiter.WaitUntil([&] { return _connected.size() > before; })) << "no connection";
        return Connected().back();
    }

    std::vector<ConnectionId> Connected() {
        std::lock_guard guard(_waiter.Mutex);
        return _connected;
    }

    WebSocketServer server{WebSocketServer::Options{}};

private:
    Waiter _waiter;
    std::vector<ConnectionId> _connected;
};

TEST_F(WebSocketServerTest, SendToManyReachesEachListedConnectionInItsPlaceAmongItsOtherMessages) {
    std::unique_ptr<Receiver> first, second, unlisted;
    const ConnectionId firstId = Connect(first);
    const ConnectionId secondId = Connect(second);
    const ConnectionId unlistedId = Connect(unlisted);
    const ConnectionId unknownId = unlistedId + 100;

    server.Send(firstId, Bytes("before"));
    const std::vector<ConnectionId> listed = {firstId, unknownId, secondId};
    server.SendToMany(listed, Bytes("to both"));
    server.SendToMany({}, Bytes("to nobody"));
    server.Send(firstId, Bytes("after"));
    server.Send(secondId, Bytes("after"));
    server.Send(unlistedId, Bytes("only this"));
    server.SendToMany(std::vector<ConnectionId>{firstId, secondId, unlistedId}, Bytes("end"));

    EXPECT_EQ(first->UntilEnd(), (std::vector<std::string>{"before", "to both", "after"}));
    EXPECT_EQ(second->UntilEnd(), (std::vector<std::string>{"to both", "after"}));
    EXPECT_EQ(unlisted->UntilEnd(), (std::vector<std::string>{"only this"}));
}

} // namespace
} // namespace Platform::Net
