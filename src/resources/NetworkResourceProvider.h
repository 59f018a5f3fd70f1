#pragma once

#include "resources/INetworkCacheProvider.h"
#include "resources/IResourceProvider.h"
#include "resources/PictureAddress.h"

namespace Platform::Net {
class IHttpClient;
}
namespace Platform::Scene {
class AsyncProvider;
}

namespace TuvraClient::Services {

class IAppLogger;

// Downloads with a memory cache. A cached address calls back at once; otherwise a routine sends the
// GET, waits for it frame by frame and hands on whatever body came back, cached even when the request
// failed, so an address gives the same bytes for the rest of the scene. Two requests made before the
// first download ends both download; the first body to finish is the one kept.
class NetworkResourceProvider final : public IResourceProvider {
public:
    NetworkResourceProvider(Platform::Scene::AsyncProvider& asyncProvider, INetworkCacheProvider& cache,
                            IAppLogger& logger, Platform::Net::IHttpClient& http, PictureAddress address);

    void GetResource(const std::string& url, std::function<void(const ByteArray&)> callback) override;

private:
    Platform::Scene::AsyncProvider& _asyncProvider;
    INetworkCacheProvider& _cache;
    IAppLogger& _logger;
    Platform::Net::IHttpClient& _http;
    PictureAddress _address;
};

} // namespace TuvraClient::Services
