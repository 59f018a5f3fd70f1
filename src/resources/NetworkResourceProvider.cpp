/*
 * Answers from the cache when it can, and otherwise starts a routine that downloads, stores and
 * then calls back. The url as the caller wrote it is the cache key and the resolved address goes
 * only to the HTTP client, so two spellings of one picture are kept apart.
 */
#include "resources/NetworkResourceProvider.h"

#include "platform/net/IHttpClient.h"
#include "platform/scene/AsyncProvider.h"

namespace TuvraClient::Services {
namespace {

// The strings and the callback are copies because the routine outlives GetResource; the client and
// the cache are plain pointers and must outlive the routine.
Platform::Scene::Routine Download(Platform::Net::IHttpClient* http, INetworkCacheProvider* cache,
                                  std::string url, std::string address,
                                  std::function<void(const ByteArray&)> callback) {
    const std::shared_ptr<const Platform::Net::HttpTransfer> request = http->Get(std::move(address));
    while (!request->IsDone()) {
        co_await Platform::Scene::WaitFrame{};
    }
    // The status is not looked at: a failed request hands on its empty or missing body.
    const ByteArray& body = request->Response().Body;
    // Stored before the callback, so that a callback asking for the same url again can be served
    // from the cache.
    cache->Cache(url, body);
    callback(body);
}

} // namespace

NetworkResourceProvider::NetworkResourceProvider(Platform::Scene::AsyncProvider& asyncProvider,
                                                 INetworkCacheProvider& cache, IAppLogger& logger,
                                                 Platform::Net::IHttpClient& http, PictureAddress address)
    : _asyncProvider(asyncProvider), _cache(cache), _logger(logger), _http(http),
      _address(std::move(address)) {}

void NetworkResourceProvider::GetResource(const std::string& url,
                                          std::function<void(const ByteArray&)> callback) {
    ByteArray bytes;
    if (_cache.LoadFromCache(url, bytes)) {
        callback(bytes);
        return;
    }
    _asyncProvider.StartAsync(Download(&_http, &_cache, url, _address.Resolve(url), std::move(callback)));
}

} // namespace TuvraClient::Services
