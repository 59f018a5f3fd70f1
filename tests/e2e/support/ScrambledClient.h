#pragma once

#include "network/XorScrambler.h"
#include "platform/json/Node.h"
#include "platform/net/WebSocketClient.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace TuvraTests {

// A bare web-socket client that speaks the wire's scrambled JSON, for tests that talk to a server
// without the game client's session on top. Waits are bounded by a timeout, never by sleeping.
class ScrambledClient {
public:
    static constexpr std::chrono::seconds DefaultTimeout{20};

    // Connects at once; `extraCaFile` is trusted for wss:// (ServerProcess::CertificateFile()).
    ScrambledClient(const std::string& url, std::string_view key, const std::string& extraCaFile = {});
    ScrambledClient(const ScrambledClient&) = delete;
    ScrambledClient& operator=(const ScrambledClient&) = delete;

    // True once open; false when the connection failed or the time ran out.
    bool WaitOpen(std::chrono::milliseconds timeout = DefaultTimeout);
    // True once the connection has ended.
    bool WaitClosed(std::chrono::milliseconds timeout = DefaultTimeout);

    // Scrambles the text and sends it as one message.
    void Send(std::string_view json);
    // Sends the bytes as they are.
    void SendRaw(std::span<const std::uint8_t> bytes);

    // The next message, unscrambled; nothing when none came in time.
    std::optional<std::string> Next(std::chrono::milliseconds timeout = DefaultTimeout);
    // The next message whose `a` is `command` (an answer to it), skipping pushes such as player lists.
    // Throws std::runtime_error when one is not valid JSON; nothing when none came in time.
    std::optional<Platform::Json::Node> AnswerTo(std::string_view command,
                                                 std::chrono::milliseconds timeout = DefaultTimeout);

private:
    template <class Ready> bool WaitUntil(std::chrono::milliseconds timeout, Ready ready);

    TuvraClient::Network::XorScrambler _scrambler;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::string> _received;
    bool _open = false;
    bool _closed = false;
    // Last, so its io thread (which runs the handlers below) ends before the members they use go.
    Platform::Net::WebSocketClient _socket;
};

} // namespace TuvraTests
