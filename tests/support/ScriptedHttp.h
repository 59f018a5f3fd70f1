#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/IHttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace TuvraTests {

// An HTTP client whose answers the test gives by hand, for the logic above the transport (the
// transport itself is tested against the real server). Dates are read by the real client's parser.
class ScriptedHttp final : public Platform::Net::IHttpClient {
public:
    std::shared_ptr<const Platform::Net::HttpTransfer> Get(std::string url) override {
        Sent.push_back(std::make_shared<Platform::Net::HttpTransfer>(std::move(url)));
        return Sent.back();
    }
    std::optional<std::int64_t> ParseDate(const std::string& text) const override {
        return _real.ParseDate(text);
    }

    void Answer(std::size_t index, Platform::Net::HttpResponse response) {
        Sent.at(index)->Complete(std::move(response));
    }

    std::vector<std::shared_ptr<Platform::Net::HttpTransfer>> Sent;

private:
    Platform::Net::HttpClient _real;
};

} // namespace TuvraTests
