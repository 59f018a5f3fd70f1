/*
 * Makes a field cell from a button and a separate tinted hexagon picture, and reports the cell's
 * grid point when pressed. The field builder calls Init to set the point, then reads Size and sets
 * the position.
 */
#include "battle/UIHexGridCell.h"

#include "battle/FieldPiece.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::Battle {

UIHexGridCell& UIHexGridCell::Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                     Platform::Scene::Vector2 size, const Platform::Scene::Color& ground) {
    // The button gets two thirds of the height, 85.3 of 128, which equals the distance between
    // rows in the field's layout.
    Platform::Scene::GameObject& object =
        FieldPiece::Create(parent, "Cell", size, {size.x, size.y * 2.0f / 3.0f}, nullptr).gameObject();
    auto& cell = object.AddComponent<UIHexGridCell>();
    // Keeps the full hexagon size, not the button's, because the row and column steps are computed
    // from it.
    cell._size = size;
    cell.Face = &FieldPiece::Picture(object, "Hex", art.Cell(), size);
    cell.Face->SetColor(ground);
    return cell;
}

// Call once per cell, as each call adds a subscription; the point is read at the time of the
// press.
void UIHexGridCell::Init(Network::IntPoint point) {
    Point = point;
    if (auto* button = gameObject().GetComponent<Platform::UI::Button>()) {
        button->OnClick.Subscribe([this] { Clicked.Raise(Point); });
    }
}

Platform::Scene::Vector2 UIHexGridCell::Size() const {
    return _size;
}

Platform::Scene::Vector2 UIHexGridCell::Position() const {
    return FieldPiece::Position(gameObject());
}

void UIHexGridCell::SetPosition(Platform::Scene::Vector2 position) {
    FieldPiece::SetPosition(gameObject(), position);
}

} // namespace TuvraClient::Battle
