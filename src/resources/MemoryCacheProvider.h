#pragma once

#include "resources/INetworkCacheProvider.h"

#include <map>
#include <string>

namespace TuvraClient::Services {

// Bodies kept in memory for the life of the game scene: never emptied, never limited. The first body
// stored for an address stays.
class MemoryCacheProvider final : public INetworkCacheProvider {
public:
    bool LoadFromCache(const std::string& url, ByteArray& bytes) const override;
    void Cache(const std::string& url, const ByteArray& bytes) override;

private:
    std::map<std::string, ByteArray, std::less<>> _cache;
};

} // namespace TuvraClient::Services
