#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Net {

// The parts of a ws:// or wss:// address that a connection needs.
struct WebSocketUrl {
    bool Secure = false;
    std::string Host; // without the brackets of an IPv6 literal
    std::uint16_t Port = 0;
    std::string Target; // path and query, "/" at least

    // The value of the Host header: the host, with the port when it is not the scheme's default.
    std::string HostHeader() const;

    // Reads `url`. Throws std::invalid_argument, naming the address and the fault, when it is not
    // a ws:// or wss:// address.
    static WebSocketUrl Parse(std::string_view url);
};

} // namespace Platform::Net
