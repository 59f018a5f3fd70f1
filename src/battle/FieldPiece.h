#pragma once

#include "battle/FieldArt.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace TuvraClient::Battle {

// The shape every object on the flat field shares: a button placed by the top-left corner of its cell
// in the field's content (whose origin is the content's top-left corner) and centred in that cell,
// with its pictures as children. The button's own rectangle is the part that takes presses, so a press
// beside a small piece reaches the cell below.
class FieldPiece {
public:
    // A button of `size` centred in a cell of `cellSize`, whose face is `face` (null: an invisible face
    // that only lightens under the pointer).
    static Platform::UI::Button& Create(Platform::Scene::GameObject& parent, std::string name,
                                        Platform::Scene::Vector2 cellSize, Platform::Scene::Vector2 size,
                                        const FieldArt::TexturePtr& face);
    // A picture of `size` centred in `piece`, offset by `offset`; it takes no presses of its own.
    static Platform::UI::Image& Picture(Platform::Scene::GameObject& piece, std::string name,
                                        const FieldArt::TexturePtr& texture, Platform::Scene::Vector2 size,
                                        Platform::Scene::Vector2 offset = Platform::Scene::Vector2(0.0f));
    static Platform::Scene::Vector2 Position(const Platform::Scene::GameObject& piece);
    static void SetPosition(Platform::Scene::GameObject& piece, Platform::Scene::Vector2 position);
};

} // namespace TuvraClient::Battle
