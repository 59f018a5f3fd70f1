#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Platform::Net {

// A failed web-socket operation. what() is the short text meant for a person ("Failed to send
// message."); Description() adds the cause reported by the transport, meant for the log.
class WebSocketError : public std::runtime_error {
public:
    static constexpr const char* NotOpen = "WebSocket is not in open state.";
    static constexpr const char* SendFailed = "Failed to send message.";
    static constexpr const char* AlreadyClosing = "WebSocket is already closing or closed.";

    explicit WebSocketError(const std::string& message, std::string cause = {})
        : std::runtime_error(message), _description(cause.empty() ? message : message + " " + cause) {}

    const std::string& Description() const { return _description; }

private:
    std::string _description;
};

} // namespace Platform::Net
