/*
 * Chains a resource request to a GIF build and hands the finished texture to the caller's callback
 * as a Picture.
 */
#include "panels/chat/ChatPictures.h"

#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <memory>
#include <utility>

namespace TuvraClient::UI::Chat {

void ChatPictures::Fetch(const std::string& url, std::function<void(Platform::UI::Picture)> arrived) const {
    if (_resources == nullptr || _gifs == nullptr) {
        return;
    }
    // The callbacks capture this pointer instead of `this`, so a request may finish after the
    // ChatPictures itself is gone.
    Services::IGifProvider* gifs = _gifs;
    _resources->GetResource(url, [gifs, arrived = std::move(arrived)](const Services::ByteArray& bytes) {
        gifs->BuildGif(bytes, [arrived](std::shared_ptr<Platform::Render::Texture> texture) {
            if (texture != nullptr) {
                arrived(Platform::UI::Picture::FromImage(std::move(texture)));
            }
        });
    });
}

} // namespace TuvraClient::UI::Chat
