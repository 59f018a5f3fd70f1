#pragma once

#include <string>
#include <string_view>

namespace TuvraClient::Services {

// Turns what the server names a picture by into an address to download: a full http(s) address is
// kept as it is; anything else is a path on the game's web site, joined to the site's base address.
class PictureAddress {
public:
    explicit PictureAddress(std::string siteBase);

    std::string Resolve(std::string_view pathOrUrl) const;
    const std::string& SiteBase() const { return _siteBase; }

private:
    std::string _siteBase;
};

} // namespace TuvraClient::Services
