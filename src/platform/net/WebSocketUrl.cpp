#include "platform/net/WebSocketUrl.h"

#include <charconv>
#include <stdexcept>

namespace Platform::Net {
namespace {

[[noreturn]] void Refuse(std::string_view url, const std::string& fault) {
    throw std::invalid_argument("bad web-socket address \"" + std::string(url) + "\": " + fault);
}

std::uint16_t ReadPort(std::string_view url, std::string_view text) {
    unsigned value = 0;
    // from_chars stops at the first character that is no digit, so "80a" is caught by the end
    // check. 70000 fits in the unsigned value and is caught by the range check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        Refuse(url, "port \"" + std::string(text) + "\" is not a number from 1 to 65535");
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::string WebSocketUrl::HostHeader() const {
    // A colon in Host marks an IPv6 literal: "::1" with port 9000 becomes "[::1]:9000".
    std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    const std::uint16_t defaultPort = Secure ? 443 : 80;
    return Port == defaultPort ? host : host + ":" + std::to_string(Port);
}

WebSocketUrl WebSocketUrl::Parse(std::string_view url) {
    WebSocketUrl result;
    std::string_view rest;
    if (url.starts_with("ws://")) {
        rest = url.substr(5);
    } else if (url.starts_with("wss://")) {
        result.Secure = true;
        rest = url.substr(6);
    } else {
        Refuse(url, "the scheme must be ws:// or wss://");
    }

    // A query or fragment may follow the host with no slash between, so each of the three
    // characters ends the authority.
    const std::size_t targetStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, targetStart);
    std::string_view target = targetStart == std::string_view::npos ? "" : rest.substr(targetStart);
    if (const std::size_t fragment = target.find('#'); fragment != std::string_view::npos) {
        target = target.substr(0, fragment);
    }
    if (authority.find('@') != std::string_view::npos) {
        Refuse(url, "user information is not supported");
    }

    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            Refuse(url, "the IPv6 address has no closing bracket");
        }
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Refuse(url, "unexpected text after the IPv6 address");
            }
            port = after.substr(1);
            if (port.empty()) {
                Refuse(url, "the port is empty");
            }
        }
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // Cutting at the first colon leaves an unbracketed "::1" with an empty host, which is
        // refused below.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // An empty port means "none given" further down, so "host:" has to be refused here.
        if (port.empty()) {
            Refuse(url, "the port is empty");
        }
    }
    if (host.empty()) {
        Refuse(url, "the host is empty");
    }

    result.Host = std::string(host);
    result.Port = port.empty() ? (result.Secure ? 443 : 80) : ReadPort(url, port);
    result.Target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return result;
}

} // namespace Platform::Net
