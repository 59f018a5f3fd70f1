#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Platform::UI {
class Image;
struct Picture;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The world map picture of the map panel: goes on an object with an Image, which shows the map.
class MapViewer : public Platform::Scene::Component {
public:
    // The picture component on the same object; nullptr when the object has none.
    Platform::UI::Image* Image() const;
    void SetTexture(const Platform::UI::Picture& picture);

    std::string TypeName() const override { return "MapViewer"; }
};

} // namespace TuvraClient::UI
