#pragma once

#include "platform/common/Event.h"
#include "platform/net/WebSocketState.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform::Net {

// One client connection to a web-socket server. Notifications are raised on the connection's own
// thread; everything else is called from the owner's thread.
class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    // Starts connecting in the background and returns at once. OnOpen follows once the connection
    // is open; a connection that cannot be made ends in Closed (and OnClose).
    virtual void Connect() = 0;

    // Sends `bytes` as one binary message and returns once it has been written. Throws WebSocketError
    // with WebSocketError::NotOpen when the state is not Open, and with WebSocketError::SendFailed
    // when the transport fails (the cause is in Description()).
    virtual void Send(std::span<const std::uint8_t> bytes) = 0;

    // Starts the closing handshake. Throws WebSocketError (AlreadyClosing) when already Closing or
    // Closed.
    virtual void Close(std::uint16_t code, std::string_view reason = {}) = 0;

    // Connecting (also before Connect), Open, Closing or Closed.
    virtual WebSocketState State() const = 0;

    Event<> OnOpen;
    // The payload of every message received, text or binary; valid only during the call.
    Event<std::span<const std::uint8_t>> OnMessage;
    // Raised once when the connection has ended, with the peer's close code (1006 when the
    // connection ended without a close frame) and reason.
    Event<std::uint16_t, const std::string&> OnClose;
};

} // namespace Platform::Net
