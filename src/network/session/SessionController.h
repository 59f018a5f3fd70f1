#pragma once

#include "network/XorScrambler.h"
#include "network/session/SessionOptions.h"
#include "platform/common/Event.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Net {
class IWebSocket;
}
namespace TuvraClient::Services {
class IAppLogger;
}

namespace TuvraClient::Network {

class IncomingMessage;

// The client's one connection to the game server. Outgoing texts are scrambled with the configured
// XOR key and sent as one binary message each; incoming messages are unscrambled and decoded on the
// connection's thread, queued, and delivered on the main thread once per frame by Tick, one
// MessageReceived per message in arrival order. Each delivered message is parsed at most once, however
// many subscribers read it. The session never reconnects.
class SessionController {
public:
    // Raised on the connection's own thread once the connection is open.
    Platform::Event<> Connected;
    // Raised on the main thread, during Tick, once per received message.
    Platform::Event<const IncomingMessage&> MessageReceived;
    // Raised on the main thread when a send fails, with the failure's text.
    Platform::Event<const std::string&> ConnectionError;

    // Makes the web-socket client for options.Host (trusting options.CaFile besides the system's
    // authorities for wss://). No traffic yet. Throws std::invalid_argument for an empty key or an
    // address the client refuses.
    SessionController(const SessionOptions& options, Services::IAppLogger& logger);
    // The same over a given connection (tests use a scripted one).
    SessionController(std::unique_ptr<Platform::Net::IWebSocket> webSocket, std::string_view key,
                      Services::IAppLogger& logger);
    SessionController(const SessionController&) = delete;
    SessionController& operator=(const SessionController&) = delete;
    ~SessionController();

    // Starts connecting in the background and returns at once.
    void Connect();
    // Logs, scrambles and sends one text. A failure is logged and raised as ConnectionError; the text is
    // dropped.
    void SendMsg(std::string_view message);
    // True until the connection has opened or ended (also before Connect): SendMsg would fail now.
    bool IsConnecting() const;
    // Delivers every message queued since the last call.
    void Tick();
    // Closes the connection with 1000 unless it is already closed.
    void Dispose();

    std::vector<std::uint8_t> Xor(std::span<const std::uint8_t> bytes) const { return _key.Apply(bytes); }

private:
    void OnConnect();
    void OnMessage(std::span<const std::uint8_t> data);
    void Deliver(const IncomingMessage& message);

    std::unique_ptr<Platform::Net::IWebSocket> _webSocket;
    XorScrambler _key;
    std::deque<std::string> _messages;
    std::mutex _lock;
    // Lets Tick skip the lock on the (common) frames with nothing queued.
    std::atomic<bool> _hasMessages{false};
    Services::IAppLogger& _appLogger;
};

} // namespace TuvraClient::Network
