#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TuvraClient::Services {

using ByteArray = std::vector<std::uint8_t>;

// The bytes behind an address: a full http(s) address, or a path on the game's web site.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual void GetResource(const std::string& url, std::function<void(const ByteArray&)> callback) = 0;
};

} // namespace TuvraClient::Services
