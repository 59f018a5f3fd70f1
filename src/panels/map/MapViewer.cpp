#include "panels/map/MapViewer.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace TuvraClient::UI {

Platform::UI::Image* MapViewer::Image() const {
    return gameObject().GetComponent<Platform::UI::Image>();
}

void MapViewer::SetTexture(const Platform::UI::Picture& picture) {
    if (Platform::UI::Image* image = Image()) {
        image->SetPicture(picture);
        return;
    }
    Platform::Log::Error("MapViewer: '" + gameObject().Name() + "' has no image to show the map on");
}

} // namespace TuvraClient::UI
