#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace TuvraServer {

using ConnectionId = std::uint64_t;

// How the game logic reaches its clients: whole JSON texts out, and dropping a connection. The transport
// scrambles and frames them; tests record them.
class IClientLink {
public:
    virtual ~IClientLink() = default;
    virtual void Send(ConnectionId connection, std::string_view json) = 0;
    // The same text to each of the connections. A transport that can share one copy among them
    // overrides this; the plain way sends them one by one.
    virtual void SendToMany(std::span<const ConnectionId> connections, std::string_view json) {
        for (const ConnectionId connection : connections) {
            Send(connection, json);
        }
    }
    virtual void Close(ConnectionId connection) = 0;
};

} // namespace TuvraServer
