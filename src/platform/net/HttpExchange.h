#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Net {

// A plain HTTP request that reached a web-socket server's port without asking for an upgrade.
struct HttpRequest {
    std::string Method; // as sent, e.g. "GET"
    std::string Target; // the request target as sent, still percent-encoded, e.g. "/pics/a.png?x=1"
    // Non-zero when the request could not be read: the status to answer with (400 malformed, 413 a body
    // over the limit, 431 a head over the limit). Method and Target are empty then, and the connection
    // closes after the answer.
    int Unreadable = 0;
};

// What the server answers. The transport adds Content-Length and Connection; for a HEAD request it
// sends the head of the answer with the body's length and leaves the body out.
struct HttpAnswer {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
};

// Runs on the transport's io thread, once per request: it must answer quickly.
using HttpResponder = std::function<HttpAnswer(const HttpRequest&)>;

} // namespace Platform::Net
