#pragma once

#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
class InputField;
class RichText;
class Toggle;
} // namespace Platform::UI

namespace TuvraClient::UI::Components {

// Builds the small widget trees the panels are made of, in code: each control is an object with a
// RectTransform placed by its centre relative to the centre of its parent, a background Image, and a
// child "Label" for its caption. Positions and sizes are canvas units.
class WidgetBuilder {
public:
    using Vector2 = Platform::Scene::Vector2;

    // The face of buttons, toggles and the other controls a press acts on.
    static constexpr Platform::Scene::Color ControlColor{0.22f, 0.24f, 0.30f, 1.0f};

    static Platform::Scene::GameObject& Rect(Platform::Scene::GameObject& parent, std::string name,
                                             Vector2 center, Vector2 size);
    // An Image of `color` on `object`: its background, or the face of a picture.
    static Platform::UI::Image& Background(Platform::Scene::GameObject& object,
                                           const Platform::Scene::Color& color);
    // Anchors `object`, anchored at a point as Rect makes it, at `anchor` of its parent ({0, 0} the lower
    // left corner, {1, 1} the upper right), keeping the place it has in a parent of the 1920 x 1080
    // reference size: in a larger or smaller parent it keeps its distance from that point instead.
    static void Pin(Platform::Scene::GameObject& object, Vector2 anchor);
    // An object stretched over its whole parent.
    static Platform::Scene::GameObject& Stretched(Platform::Scene::GameObject& parent, std::string name);
    // A row of a list: hanging from the top of `content`, as wide as it less `inset` on each side and
    // `height` high; the list's layout moves it down into place.
    static Platform::Scene::GameObject& ListRow(Platform::Scene::GameObject& content, std::string name,
                                                float height, float inset = 0.0f);
    static Platform::UI::RichText& Label(Platform::Scene::GameObject& parent, std::string name,
                                         std::string text, float fontSize = 28.0f);
    static Platform::UI::Button& Button(Platform::Scene::GameObject& parent, std::string name,
                                        std::string caption, Vector2 center, Vector2 size);
    static Platform::UI::InputField& Input(Platform::Scene::GameObject& parent, std::string name,
                                           Vector2 center, Vector2 size);
    static Platform::UI::Toggle& Toggle(Platform::Scene::GameObject& parent, std::string name,
                                        std::string caption, Vector2 center, Vector2 size);
};

} // namespace TuvraClient::UI::Components
