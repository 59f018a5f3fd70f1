#pragma once

#include "platform/net/IHttpClient.h"

#include <memory>

namespace Platform::Net {

// HTTP and HTTPS GETs on libcurl's multi interface, driven by Poll from the main thread (once per
// frame): no thread per request and no call that waits. HTTPS checks certificates against the system's
// store. Requests still open when the client goes are completed with an error.
class HttpClient final : public IHttpClient {
public:
    // Bodies above this are cut off and the request fails: a download is a picture or a small page.
    static constexpr long MaxBodyBytes = 16L * 1024 * 1024;
    static constexpr long ConnectTimeoutSeconds = 10;
    static constexpr long TotalTimeoutSeconds = 30;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    std::shared_ptr<const HttpTransfer> Get(std::string url) override;
    // Read by libcurl's own date parser.
    std::optional<std::int64_t> ParseDate(const std::string& text) const override;
    // Moves every open transfer on as far as it can go now and completes those that ended.
    void Poll();
    std::size_t OpenCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Net
