#pragma once

#include "platform/net/IWebSocket.h"

#include <memory>
#include <string>

namespace Platform::Net {

// A web-socket client for a ws:// or wss:// address, running its connection on its own io thread.
// A wss:// connection verifies the server's certificate and host name against the system's
// certificate authorities (and an optional extra one) and sends the host name by SNI.
class WebSocketClient final : public IWebSocket {
public:
    struct Options {
        // PEM file of one more certificate authority to trust, e.g. the local server's own.
        std::string ExtraCaFile;
    };

    // Keeps the address; no traffic. Throws std::invalid_argument for an address that is not
    // ws:// or wss://, or an extra CA file that cannot be read.
    explicit WebSocketClient(const std::string& url, Options options = {});
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;
    // Lets a closing handshake in progress finish for a moment, then ends the connection and joins
    // the io thread.
    ~WebSocketClient() override;

    // Later calls are ignored.
    void Connect() override;
    // From the io thread itself (an OnOpen or OnMessage handler) this queues and returns at once.
    void Send(std::span<const std::uint8_t> bytes) override;
    void Close(std::uint16_t code, std::string_view reason = {}) override;
    WebSocketState State() const override;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Net
