#include "battle/FieldPiece.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::Battle {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// The pivot lies where the cell's top-left corner falls in the piece's own rectangle, so the anchored
// position of every piece on a cell is the cell's.
Platform::UI::Button& FieldPiece::Create(GameObject& parent, std::string name, Vector2 cellSize, Vector2 size,
                                         const FieldArt::TexturePtr& face) {
    GameObject& piece = RectTransform::CreateObject(parent.GetScene(), std::move(name), &parent);
    RectTransform& rect = *RectTransform::Of(piece);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.5f - cellSize.x / (2.0f * size.x), 0.5f + cellSize.y / (2.0f * size.y)});
    rect.SetSizeDelta(size);
    // A button without an image of its own would get the plain face of the interface's buttons.
    auto& image = piece.AddComponent<Platform::UI::Image>();
    if (face != nullptr) {
        image.SetPicture(Platform::UI::Picture::FromImage(face));
    } else {
        image.SetColor(Platform::Scene::Color(0.0f));
    }
    return piece.AddComponent<Platform::UI::Button>();
}

Platform::UI::Image& FieldPiece::Picture(GameObject& piece, std::string name,
                                         const FieldArt::TexturePtr& texture, Vector2 size, Vector2 offset) {
    GameObject& object = RectTransform::CreateObject(piece.GetScene(), std::move(name), &piece);
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    auto& image = object.AddComponent<Platform::UI::Image>();
    image.SetPicture(Platform::UI::Picture::FromImage(texture));
    image.SetRaycastTarget(false);
    return image;
}

Vector2 FieldPiece::Position(const GameObject& piece) {
    return RectTransform::Of(piece)->AnchoredPosition();
}

void FieldPiece::SetPosition(GameObject& piece, Vector2 position) {
    RectTransform::Of(piece)->SetAnchoredPosition(position);
}

} // namespace TuvraClient::Battle
