#pragma once

#include "platform/scene/Math.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::Scene {
class GameObject;
}

namespace Platform::UI {
struct SpriteTagPiece;
class Dropdown;
class Image;
class InputField;
class Selectable;
class Slider;
class Toggle;
} // namespace Platform::UI

namespace Platform::Render {

class TextureCache;
class UiPainter;

// Where the pointer is this frame, as the event system sees it.
struct PointerLook {
    // The widget under the pointer (the nearest Selectable at or above the hit object).
    const UI::Selectable* Hovered = nullptr;
    // The open drop-down list and item under the pointer, if any.
    const UI::Dropdown* HoveredList = nullptr;
    int HoveredItem = -1;
    bool Held = false;
};

// Draws images and the parts of widgets the model leaves to the renderer: hover, pressed and disabled
// tints of a widget's background, the check box of a toggle, the text and caret of an input field, the
// track and handle of a slider, the caption and open list of a drop-down.
class WidgetPainter {
public:
    // `textures` loads packaged pictures by name; without it named pictures are not drawn.
    WidgetPainter(const PointerLook& pointer, TextureCache* textures);

    // The image in its colour (tinted by the state of a widget on the same object), its picture over
    // its rectangle, cut to its fill amount from the left.
    void DrawImage(UiPainter& painter, const UI::Image& image);
    // The looks of the active widgets on `object`, drawn over its graphics and under its children.
    void DrawWidgets(UiPainter& painter, const Scene::GameObject& object);
    // The item list of an expanded drop-down, drawn over the rest of its canvas.
    void DrawOpenList(UiPainter& painter, const UI::Dropdown& dropdown);

    // The GL texture of a picture; 0 when there is none or it can't be loaded.
    // A packaged picture read from its file is stored bottom up.
    bool IsBottomUp(const UI::Picture& picture) const;
    std::uint64_t TextureOf(const UI::Picture& picture);

private:
    Scene::Color StateTint(const UI::Selectable& widget, const Scene::Color& color) const;
    void DrawPicture(UiPainter& painter, const UI::Rect& rect, const UI::Picture& picture,
                     const Scene::Color& tint);
    // A picture square and a line of text, left-aligned and centred vertically in `rect`.
    void DrawCaption(UiPainter& painter, const UI::Rect& rect, std::string_view text,
                     const UI::Picture& picture, const Scene::Color& color);

    void DrawButtonBase(UiPainter& painter, const UI::Selectable& button);
    void DrawToggle(UiPainter& painter, const UI::Toggle& toggle);
    void DrawInputField(UiPainter& painter, const UI::InputField& field);
    // A field's text from `pen` (left, baseline), its smiles as pictures from its sprite sheet.
    void DrawPieces(UiPainter& painter, const UI::InputField& field,
                    const std::vector<UI::SpriteTagPiece>& pieces, Scene::Vector2 pen, float emSize,
                    const Scene::Color& color);
    // The outline of the control the keyboard acts on.
    static void DrawFocusRing(UiPainter& painter, const UI::Rect& rect);
    void DrawSlider(UiPainter& painter, const UI::Slider& slider);
    void DrawDropdown(UiPainter& painter, const UI::Dropdown& dropdown);

    PointerLook _pointer;
    TextureCache* _textures;
};

} // namespace Platform::Render
