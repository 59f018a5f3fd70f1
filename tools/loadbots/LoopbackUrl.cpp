/*
 * Decides whether a WebSocket URL points at this machine: it is parsed, wss is rejected, and the
 * host is compared as text. No name is looked up, so a name other than localhost is refused even
 * if it would resolve to 127.0.0.1.
 */
#include "tools/loadbots/LoopbackUrl.h"

#include "platform/net/WebSocketUrl.h"

#include <arpa/inet.h>
#include <stdexcept>

namespace TuvraClient::Tools {
namespace {

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

bool IsLoopbackUrl(std::string_view url, std::string& why) {
    Platform::Net::WebSocketUrl parts;
    try {
        parts = Platform::Net::WebSocketUrl::Parse(url);
    } catch (const std::invalid_argument& error) {
        why = error.what();
        return false;
    }
    if (parts.Secure) {
        why = "wss:// is not supported: the bots talk plain ws:// to a local server";
        return false;
    }
    if (!IsLoopbackHost(parts.Host)) {
        why = "refusing '" + parts.Host + "': only localhost, 127.0.0.0/8 and ::1 may be loaded";
        return false;
    }
    return true;
}

} // namespace TuvraClient::Tools
