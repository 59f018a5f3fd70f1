/*
 * Chains two callbacks, download then decode, and ends silently at the first step that yields
 * nothing.
 */
#include "panels/bag/BagPictures.h"

#include "platform/render/texture/Texture.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

namespace TuvraClient::UI::Bag {

void BagPictures::Fetch(const std::string& url, Ready ready) const {
    if (_resources == nullptr || _gifs == nullptr || url.empty()) {
        return;
    }
    // The callback captures the decoder and not `this`, so it does not need this object when the
    // bytes arrive, only the decoder.
    Services::IGifProvider* gifs = _gifs;
    _resources->GetResource(url, [gifs, ready = std::move(ready)](const Services::ByteArray& bytes) {
        if (bytes.empty()) {
            return;
        }
        gifs->BuildGif(bytes, [ready](std::shared_ptr<Platform::Render::Texture> texture) {
            if (texture != nullptr) {
                ready(std::move(texture));
            }
        });
    });
}

} // namespace TuvraClient::UI::Bag
