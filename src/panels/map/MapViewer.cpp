/*
 * Puts a map picture on the object's Image and sizes the object to match, so that positions on it
 * can be counted in picture pixels.
 */
#include "panels/map/MapViewer.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::UI {

Platform::UI::Image* MapViewer::Image() const {
    return gameObject().GetComponent<Platform::UI::Image>();
}

void MapViewer::SetTexture(const Platform::UI::Picture& picture) {
    Platform::UI::Image* image = Image();
    if (image == nullptr) {
        Platform::Log::Error("MapViewer: '" + gameObject().Name() + "' has no image to show the map on");
        return;
    }
    image->SetPicture(picture);
    // Without image data there are no dimensions to read, so the object keeps its earlier size.
    if (picture.Image != nullptr) {
        Platform::UI::RectTransform::Of(gameObject())
            ->SetSizeDelta(
                {static_cast<float>(picture.Image->Width()), static_cast<float>(picture.Image->Height())});
    }
}

} // namespace TuvraClient::UI
