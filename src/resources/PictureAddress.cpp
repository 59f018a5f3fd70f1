/*
 * Joins a site base and a path with one slash, whatever slashes either side brought: base "site//"
 * and path "/a/b.png" give "site/a/b.png".
 */
#include "resources/PictureAddress.h"

namespace TuvraClient::Services {
namespace {

bool HasWebScheme(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

} // namespace

PictureAddress::PictureAddress(std::string siteBase) : _siteBase(std::move(siteBase)) {
    while (!_siteBase.empty() && _siteBase.back() == '/') {
        _siteBase.pop_back();
    }
}

std::string PictureAddress::Resolve(std::string_view pathOrUrl) const {
    if (HasWebScheme(pathOrUrl)) {
        return std::string(pathOrUrl);
    }
    while (pathOrUrl.starts_with('/')) {
        pathOrUrl.remove_prefix(1);
    }
    return _siteBase + '/' + std::string(pathOrUrl);
}

} // namespace TuvraClient::Services
