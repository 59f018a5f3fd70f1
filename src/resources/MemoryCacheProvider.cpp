/*
 * Looks bodies up by exact address and copies them out, so what a caller received does not depend
 * on the map afterwards.
 */
#include "resources/MemoryCacheProvider.h"

namespace TuvraClient::Services {

bool MemoryCacheProvider::LoadFromCache(const std::string& url, ByteArray& bytes) const {
    const auto found = _cache.find(url);
    if (found == _cache.end()) {
        return false;
    }
    bytes = found->second;
    return true;
}

void MemoryCacheProvider::Cache(const std::string& url, const ByteArray& bytes) {
    _cache.try_emplace(url, bytes);
}

} // namespace TuvraClient::Services
