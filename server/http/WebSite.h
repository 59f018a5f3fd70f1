#pragma once

#include "platform/net/HttpExchange.h"
#include "server/http/PictureFolder.h"

#include <string>
#include <string_view>

namespace TuvraServer {

// The game's web side, answered on the game's own port: "/" a small page, the pictures under "/pics/"
// (the game web site's paths) and "/upload/" (the resource server's), nothing else. Only GET and HEAD.
// The transport adds the Date header to every answer.
class WebSite {
public:
    explicit WebSite(PictureFolder pictures);

    // Runs on the transport's io thread; reads at most one picture file.
    Platform::Net::HttpAnswer Answer(const Platform::Net::HttpRequest& request) const;

    // The Content-Type for a file name, by its extension.
    static std::string_view ContentTypeOf(std::string_view fileName);

private:
    Platform::Net::HttpAnswer Picture(std::string_view encodedName) const;

    PictureFolder _pictures;
};

} // namespace TuvraServer
