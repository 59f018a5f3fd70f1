#pragma once

#include "platform/common/Event.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform::UI {
class Image;
struct Picture;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The world map picture of the map panel: goes on an object with an Image, which shows the map, and
// reports taps on it. A drag that starts on it moves the scroll view it lies in.
class MapViewer : public Platform::UI::Selectable {
public:
    // A tap (press and release) on the picture, in canvas units.
    Platform::Event<const Platform::UI::PointerEvent&> Clicked;

    // The picture component on the same object; nullptr when the object has none.
    Platform::UI::Image* Image() const;
    // Shows `picture` at its own size (one canvas unit a pixel).
    void SetTexture(const Platform::UI::Picture& picture);

    std::string TypeName() const override { return "MapViewer"; }

protected:
    void OnPointerClick(const Platform::UI::PointerEvent& event) override { Clicked.Raise(event); }
};

} // namespace TuvraClient::UI
