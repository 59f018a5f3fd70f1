#pragma once

#include "platform/ui/Picture.h"

#include <functional>
#include <string>

namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::UI::Chat {

// Downloads a picture of the chat (a smile, a platform mark) and hands it over decoded. A download or
// decoding that fails hands nothing: whatever showed before stays.
class ChatPictures {
public:
    // Either provider may be null: nothing is ever handed over then.
    ChatPictures(Services::IResourceProvider* resources, Services::IGifProvider* gifs)
        : _resources(resources), _gifs(gifs) {}

    void Fetch(const std::string& url, std::function<void(Platform::UI::Picture)> arrived) const;

private:
    Services::IResourceProvider* _resources;
    Services::IGifProvider* _gifs;
};

} // namespace TuvraClient::UI::Chat
