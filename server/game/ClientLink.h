#pragma once

#include <cstdint>
#include <string_view>

namespace TuvraServer {

using ConnectionId = std::uint64_t;

// How the game logic reaches its clients: whole JSON texts out, and dropping a connection. The transport
// scrambles and frames them; tests record them.
class IClientLink {
public:
    virtual ~IClientLink() = default;
    virtual void Send(ConnectionId connection, std::string_view json) = 0;
    virtual void Close(ConnectionId connection) = 0;
};

} // namespace TuvraServer
