#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Net {

// What came back for one request. Status is 0 when no answer came (refused, timed out, bad address);
// Error then says why. An HTTP error status is an answer: Error stays empty.
struct HttpResponse {
    long Status = 0;
    std::vector<std::uint8_t> Body;
    // Header names in lower case; the last value of a repeated header.
    std::map<std::string, std::string, std::less<>> Headers;
    std::string Error;

    bool Answered() const { return Error.empty() && Status != 0; }
    bool Succeeded() const { return Answered() && Status < 400; }
    // The header's value, or nullptr; `name` in any case.
    const std::string* Header(std::string_view name) const;
};

// One GET on its way. The client fills it in when it is polled; the holder tests IsDone each frame.
class HttpTransfer {
public:
    explicit HttpTransfer(std::string url) : _url(std::move(url)) {}

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }
    // Meaningful once IsDone.
    const HttpResponse& Response() const { return _response; }

    void Complete(HttpResponse response) {
        _response = std::move(response);
        _done = true;
    }

private:
    std::string _url;
    HttpResponse _response;
    bool _done = false;
};

// Sends GET requests without waiting for them; answers arrive as the client is polled.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual std::shared_ptr<const HttpTransfer> Get(std::string url) = 0;
    // Seconds since 1970-01-01 UTC of an HTTP date ("Wed, 23 Dec 2026 04:15:00 GMT" and the older
    // forms); nothing when the text is not a date.
    virtual std::optional<std::int64_t> ParseDate(const std::string& text) const = 0;
};

} // namespace Platform::Net
