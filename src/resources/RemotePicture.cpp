/*
 * Chains two callbacks, bytes first and texture second, and touches the view only in the last one.
 * Either may run after SetImage has returned, so they work on captured copies.
 */
#include "resources/RemotePicture.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Image.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <memory>

namespace TuvraClient::Services {

void RemotePicture::SetImage(const std::string& url, Platform::UI::Image& view,
                             std::function<bool()> stillWanted) const {
    if (_resources == nullptr || _gifs == nullptr) {
        return;
    }
    Platform::Scene::WeakRef<Platform::UI::Image> target = view.Handle().As<Platform::UI::Image>();
    // Copied out of the member so that the lambda does not capture `this`: the RemotePicture may
    // be gone when the bytes arrive, but the provider must still exist.
    IGifProvider* gifs = _gifs;
    _resources->GetResource(url, [gifs, target, stillWanted](const ByteArray& bytes) {
        gifs->BuildGif(bytes, [target, stillWanted](std::shared_ptr<Platform::Render::Texture> texture) {
            if (stillWanted && !stillWanted()) {
                return;
            }
            if (Platform::UI::Image* image = target.Get(); image != nullptr && texture != nullptr) {
                image->SetPicture(Platform::UI::Picture::FromImage(std::move(texture)));
                // Activated after the picture is set, never before.
                image->gameObject().SetActive(true);
            }
        });
    });
}

} // namespace TuvraClient::Services
