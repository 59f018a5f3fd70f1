#pragma once

#include "resources/IResourceProvider.h"

#include <string>

namespace TuvraClient::Services {

// Downloaded bodies by the address they were asked for.
class INetworkCacheProvider {
public:
    virtual ~INetworkCacheProvider() = default;
    virtual bool LoadFromCache(const std::string& url, ByteArray& bytes) const = 0;
    virtual void Cache(const std::string& url, const ByteArray& bytes) = 0;
};

} // namespace TuvraClient::Services
