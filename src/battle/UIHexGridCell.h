#pragma once

#include "battle/FieldArt.h"
#include "network/IntPoint.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::UI {
class Image;
}

namespace TuvraClient::Battle {

// One hexagonal cell of the flat field: a button that tells its cell when pressed. The button is the
// middle band of the hexagon, two thirds of its height, under the hexagon's picture: the bands of
// neighbouring rows meet without overlapping where the hexagons' points interlock.
class UIHexGridCell : public Platform::Scene::Component {
public:
    // A cell "Cell" of `size` under `parent`, its face tinted `ground`.
    static UIHexGridCell& Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                 Platform::Scene::Vector2 size, const Platform::Scene::Color& ground);

    Platform::Event<Network::IntPoint> Clicked;
    Network::IntPoint Point;
    Platform::UI::Image* Face = nullptr;

    // Stores the cell and makes a press of the button raise Clicked with it.
    void Init(Network::IntPoint point);
    // The width and height of the cell's hexagon.
    Platform::Scene::Vector2 Size() const;
    // The anchored position in the field's content.
    Platform::Scene::Vector2 Position() const;
    void SetPosition(Platform::Scene::Vector2 position);

    std::string TypeName() const override { return "UIHexGridCell"; }

private:
    Platform::Scene::Vector2 _size{0.0f};
};

} // namespace TuvraClient::Battle
