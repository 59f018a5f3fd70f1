/*
 * Draws images and the looks of controls through a UiPainter, in canvas units. UiRenderer calls
 * DrawImage for an object's images, then DrawWidgets for its controls, and DrawOpenList once the
 * canvas's tree is done. Colours that show a control's state come from StateTint, which compares
 * the control with the frame's pointer look; pictures become GL textures in TextureOf. Text size,
 * padding and marks are worked out from the control's rectangle, so a look follows the size of its
 * control.
 */
#include "platform/render/WidgetPainter.h"

#include "platform/render/RichTextPainter.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/render/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteTags.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8Text.h"

#include <algorithm>

namespace Platform::Render {
namespace {

using Scene::Color;
using Scene::Vector2;
using UI::Rect;

// Text inside controls: about half the control's height, never unreadably small or huge.
float ControlEmSize(const Rect& rect) {
    // A control 40 high gets text of 20; at 20 high the 10 is raised to 12, and at 100 high the 50
    // is cut to 44.
    return std::clamp(rect.Height * 0.5f, 12.0f, 44.0f);
}

float ControlPadding(const Rect& rect) {
    // A height of 40 gives 10, while 80 would give 20 and is held at 16.
    return std::clamp(rect.Height * 0.25f, 4.0f, 16.0f);
}

// The baseline that centres capital letters (about 0.72 em high in DejaVu Sans) in the rectangle.
float CenteredBaseline(const Rect& rect, float emSize) {
    // 0.36 is half the capital height: at em 20 capitals are 14.4 tall, so the baseline goes 7.2
    // below the centre and their tops reach 7.2 above it.
    return rect.Center().y - emSize * 0.36f;
}

// The first colour's alpha is kept, so mixing towards an opaque colour doesn't make a translucent
// face solid.
Color Mix(const Color& color, const Color& towards, float amount) {
    return {glm::mix(Scene::Vector3(color), Scene::Vector3(towards), amount), color.a};
}

// The weights add up to 1, so black gives 0 and white 1, the range that DrawInputField's threshold
// relies on.
float Luminance(const Color& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

// Sizes stop at zero instead of going negative: a width of 10 inset by 6 gives 0, not -2.
Rect Inset(const Rect& rect, float by) {
    return {rect.X + by, rect.Y + by, std::max(0.0f, rect.Width - 2.0f * by),
            std::max(0.0f, rect.Height - 2.0f * by)};
}

// The first active control wins; disabled ones are passed over, so they don't tint the object's
// image.
const UI::Selectable* ActiveSelectable(const Scene::GameObject& object) {
    for (const UI::Selectable* widget : object.GetComponents<UI::Selectable>()) {
        if (widget->IsActiveAndEnabled()) {
            return widget;
        }
    }
    return nullptr;
}

// Looks just at the component GetComponent returns: if that one is off the answer is null, even
// when another of the type is on.
template <typename T> const T* ActiveComponent(const Scene::GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component != nullptr && component->IsActiveAndEnabled() ? component : nullptr;
}

// Whether a label inside the drop-down already shows the choice (game code fills it).
bool HasCaptionLabel(const UI::Dropdown& dropdown) {
    // Inactive or empty labels don't count, so the painter still writes the choice itself when
    // game code has filled nothing in.
    for (const UI::RichText* label : dropdown.gameObject().GetComponentsInChildren<UI::RichText>()) {
        if (label->IsActiveAndEnabled() && !label->Text().empty()) {
            return true;
        }
    }
    return false;
}

Rect RectOf(const Scene::Component& component) {
    const UI::RectTransform* rect = UI::RectTransform::Of(component.gameObject());
    return rect != nullptr ? rect->Rect() : Rect{};
}

} // namespace

WidgetPainter::WidgetPainter(const PointerLook& pointer, TextureCache* textures)
    : _pointer(pointer), _textures(textures) {}

void WidgetPainter::DrawImage(UiPainter& painter, const UI::Image& image) {
    const Scene::GameObject& object = image.gameObject();
    const UI::Selectable* widget = ActiveSelectable(object);
    // Only the background (the first image) of a widget shows its state.
    const bool background = widget != nullptr && object.GetComponent<UI::Image>() == &image;
    // Other images on the object keep their own colour, so a state change doesn't recolour them.
    const Color color = background ? StateTint(*widget, image.Color()) : image.Color();
    const Rect full = RectOf(image);
    // Fills from the left: a width of 200 at 0.25 draws 50 units. The same 0.25 is passed on as
    // uMax, so the picture is cut there, not squeezed.
    const Rect filled{full.X, full.Y, full.Width * image.FillAmount(), full.Height};
    const UI::Picture& picture = image.Picture();
    if (picture.IsEmpty()) {
        painter.FillRect(filled, color);
        return;
    }
    // The texture has to be fetched before IsBottomUp is asked, because IsFromFile answers from
    // the names the cache already holds.
    if (const std::uint64_t texture = TextureOf(picture); texture != 0) {
        painter.Texture(filled, texture, color, image.FillAmount(), IsBottomUp(picture));
    }
}

void WidgetPainter::DrawWidgets(UiPainter& painter, const Scene::GameObject& object) {
    for (const UI::Selectable* widget : object.GetComponents<UI::Selectable>()) {
        if (!widget->IsActiveAndEnabled()) {
            continue;
        }
        // A control of none of these types gets no look of its own here; its state shows just
        // through the tint of its background image.
        if (const auto* toggle = dynamic_cast<const UI::Toggle*>(widget)) {
            DrawToggle(painter, *toggle);
        } else if (const auto* field = dynamic_cast<const UI::InputField*>(widget)) {
            DrawInputField(painter, *field);
        } else if (const auto* slider = dynamic_cast<const UI::Slider*>(widget)) {
            DrawSlider(painter, *slider);
        } else if (const auto* dropdown = dynamic_cast<const UI::Dropdown*>(widget)) {
            DrawDropdown(painter, *dropdown);
        } else if (dynamic_cast<const UI::Button*>(widget) != nullptr) {
            DrawButtonBase(painter, *widget);
            if (widget->HasKeyboardFocus()) {
                DrawFocusRing(painter, RectOf(*widget));
            }
        }
    }
}

void WidgetPainter::DrawOpenList(UiPainter& painter, const UI::Dropdown& dropdown) {
    const auto& options = dropdown.Options();
    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        const Rect item = dropdown.ItemRect(index);
        // The list is compared as well as the row, since another open list can have a row of the
        // same number.
        const bool hovered = _pointer.HoveredList == &dropdown && _pointer.HoveredItem == index;
        Color background =
            index == dropdown.Value() ? Mix(UiPalette::Panel, UiPalette::Accent, 0.35f) : UiPalette::Panel;
        // Laid over the chosen row's colour, so a row can show both states: red goes from 0.12 to
        // about 0.38 when chosen and to about 0.55 when also hovered.
        if (hovered) {
            background = Mix(background, UiPalette::AccentHover, 0.3f);
        }
        painter.FillRect(item, background);
        painter.OutlineRect(item, UiPalette::PanelEdge, 1.0f);
        const auto& option = options[static_cast<std::size_t>(index)];
        DrawCaption(painter, item, option.Text, option.Picture, UiPalette::LightText);
    }
}

Color WidgetPainter::StateTint(const UI::Selectable& widget, const Color& color) const {
    // Tested first, so a control that can't be used reacts to neither hover nor press. It fades as
    // well as greys: alpha 1 becomes 0.8.
    if (!widget.IsInteractable()) {
        return {Scene::Vector3(Mix(color, UiPalette::Disabled, 0.6f)), color.a * 0.8f};
    }
    if (_pointer.Hovered != &widget) {
        return color;
    }
    // Reached just for the hovered control, so holding the pointer darkens what lies under it and
    // nothing else.
    if (_pointer.Held) {
        return {Scene::Vector3(color) * 0.7f, color.a};
    }
    // Moves 18% of the way to white: a channel of 0.5 becomes 0.59.
    return Mix(color, Color(1.0f), 0.18f);
}

// A texture id wins over a run-time image, and that over a name. An id needs no cache; the other
// two give 0 without one, which callers take as nothing to draw.
std::uint64_t WidgetPainter::TextureOf(const UI::Picture& picture) {
    if (picture.TextureId != 0) {
        return picture.TextureId;
    }
    if (_textures == nullptr) {
        return 0;
    }
    if (picture.Image != nullptr) {
        return _textures->Get(picture.Image);
    }
    if (picture.Name.empty()) {
        return 0;
    }
    return _textures->Get(picture.Name);
}

// Without a name or a cache the answer is false, so the picture is drawn with its first row on
// top.
bool WidgetPainter::IsBottomUp(const UI::Picture& picture) const {
    return !picture.Name.empty() && _textures != nullptr && _textures->IsFromFile(picture.Name);
}

void WidgetPainter::DrawPicture(UiPainter& painter, const Rect& rect, const UI::Picture& picture,
                                const Color& tint) {
    if (const std::uint64_t texture = TextureOf(picture); texture != 0) {
        const bool fromFile =
            !picture.Name.empty() && _textures != nullptr && _textures->IsFromFile(picture.Name);
        painter.Texture(rect, texture, tint, 1.0f, fromFile);
    }
}

void WidgetPainter::DrawCaption(UiPainter& painter, const Rect& rect, std::string_view text,
                                const UI::Picture& picture, const Color& color) {
    const float padding = ControlPadding(rect);
    float x = rect.X + padding;
    // In a row 40 high the padding is 10 and the picture 20 wide, so text starts 40 from the left.
    // The room is taken even when the picture can't be loaded, which keeps the rows of a list
    // aligned.
    if (!picture.IsEmpty()) {
        const float side = rect.Height - 2.0f * padding;
        DrawPicture(painter, {x, rect.Y + padding, side, side}, picture, Color(1.0f));
        x += side + padding;
    }
    const float emSize = ControlEmSize(rect);
    // A long caption is cut at the rectangle's edge; it is neither shrunk nor wrapped.
    painter.PushClip(rect);
    painter.Text(x, CenteredBaseline(rect, emSize), text, UI::FontStyle::Regular, emSize, color);
    painter.PopClip();
}

void WidgetPainter::DrawButtonBase(UiPainter& painter, const UI::Selectable& button) {
    // A button with no image of its own still needs a face to be seen and pressed.
    if (ActiveComponent<UI::Image>(button.gameObject()) == nullptr) {
        painter.FillRect(RectOf(button), StateTint(button, UiPalette::Accent));
    }
}

void WidgetPainter::DrawToggle(UiPainter& painter, const UI::Toggle& toggle) {
    const Rect rect = RectOf(toggle);
    // In a rectangle of 100 by 40 the box is 24 wide with a margin of 8, so it starts 68 from the
    // left. The width is a limit too, which keeps the box from growing wider than a narrow toggle.
    const float side = std::min(rect.Height * 0.6f, rect.Width);
    const float margin = (rect.Height - side) * 0.5f;
    // At the right end, so it stays clear of the caption that starts at the left.
    const Rect box{rect.X + rect.Width - side - margin, rect.Y + margin, side, side};
    painter.FillRect(box, StateTint(toggle, UiPalette::Track));
    painter.OutlineRect(box, UiPalette::PanelEdge, 2.0f);
    if (!toggle.IsOn()) {
        return;
    }
    // The inset leaves a border of the track's colour: 2.88 units on each side of a box of 24.
    painter.FillRect(Inset(box, side * 0.12f), StateTint(toggle, UiPalette::Accent));
    const float thickness = std::max(2.0f, side * 0.12f);
    // The corner both strokes of the tick share. With y running up, the first stroke falls to it
    // from the left and the second rises to the upper right.
    const Vector2 low{box.X + side * 0.42f, box.Y + side * 0.25f};
    painter.Line({box.X + side * 0.22f, box.Y + side * 0.52f}, low, UiPalette::DarkText, thickness);
    painter.Line(low, {box.X + side * 0.8f, box.Y + side * 0.8f}, UiPalette::DarkText, thickness);
}

namespace {

// What a field shows, cut into text and its smiles when it has a sprite sheet (a password never has).
std::vector<UI::SpriteTagPiece> ShownPieces(const UI::InputField& field, std::string_view shown) {
    if (field.Sprites() != nullptr && field.ContentType() == UI::ContentType::Standard) {
        return UI::SplitSpriteTags(shown);
    }
    return {UI::SpriteTagPiece{shown}};
}

// A sprite takes one em, as in rich text.
float PiecesWidth(UiPainter& painter, const std::vector<UI::SpriteTagPiece>& pieces, float emSize) {
    float width = 0.0f;
    for (const UI::SpriteTagPiece& piece : pieces) {
        width += piece.Sprite >= 0 ? emSize : painter.TextWidth(piece.Text, UI::FontStyle::Regular, emSize);
    }
    return width;
}

} // namespace

// The pieces must come from ShownPieces for the same field: it yields sprites just when the field
// has a sheet, and the sheet is used below without a null test.
void WidgetPainter::DrawPieces(UiPainter& painter, const UI::InputField& field,
                               const std::vector<UI::SpriteTagPiece>& pieces, Scene::Vector2 pen,
                               float emSize, const Color& color) {
    for (const UI::SpriteTagPiece& piece : pieces) {
        if (piece.Sprite < 0) {
            painter.Text(pen.x, pen.y, piece.Text, UI::FontStyle::Regular, emSize, color);
            pen.x += painter.TextWidth(piece.Text, UI::FontStyle::Regular, emSize);
            continue;
        }
        const auto& sheet = *field.Sprites();
        const auto index = static_cast<std::size_t>(piece.Sprite);
        // An index past the end of the sheet becomes texture 0 and still takes its em, so the text
        // after it stays where PiecesWidth expects it.
        const std::uint64_t texture = index < sheet.size() ? TextureOf(sheet[index]) : 0;
        RichTextPainter::DrawSprite(painter, pen.x, emSize, pen.y, emSize, UiPalette::Sprite, texture);
        pen.x += emSize;
    }
}

void WidgetPainter::DrawInputField(UiPainter& painter, const UI::InputField& field) {
    const Rect rect = RectOf(field);
    const float emSize = ControlEmSize(rect);
    const float padding = ControlPadding(rect);
    const UI::Image* background = ActiveComponent<UI::Image>(field.gameObject());
    // The face as drawn: a field that can't be edited is greyed like every other control.
    const Color face = background != nullptr ? StateTint(field, background->Color()) : UiPalette::Panel;
    // Judged on the tinted face, so the text stays readable whatever colour the image has: a white
    // face (1.0) gets dark text, the bare panel (about 0.13) light text.
    Color color = Luminance(face) > 0.55f ? UiPalette::DarkText : UiPalette::LightText;
    if (!field.IsInteractable()) {
        color = Mix(color, UiPalette::Disabled, 0.4f);
    }
    const std::string shown = field.DisplayText();
    // The caret counts code points, not bytes, so the text is decoded, cut and encoded again: two
    // Cyrillic letters before the caret are four bytes.
    const std::u32string codePoints = UI::DecodeUtf8(shown);
    // Keeps a caret position beyond the shown text at its end.
    const std::size_t caret = std::min(field.CaretPosition(), codePoints.size());
    const std::string beforeCaret = UI::EncodeUtf8(std::u32string_view(codePoints).substr(0, caret));
    const float caretOffset = PiecesWidth(painter, ShownPieces(field, beforeCaret), emSize);
    // Long text scrolls left so the caret stays in the field.
    const float room = std::max(0.0f, rect.Width - 2.0f * padding);
    // With a width of 200 and padding of 10 there is room for 180. A caret at 230 scrolls by 50,
    // which puts it at 10 + 230 - 50 = 190, the right end of that room. Shorter text isn't moved.
    const float scroll = std::max(0.0f, caretOffset - room);
    const float left = rect.X + padding - scroll;
    const float baseline = CenteredBaseline(rect, emSize);
    painter.PushClip(rect);
    if (field.ShowsPlaceholder()) {
        // The text's colour halfway to the face: plainly not typed text, still readable on a greyed field.
        painter.Text(left, baseline, field.Placeholder(), UI::FontStyle::Regular, emSize,
                     Mix(color, face, 0.45f));
    } else {
        DrawPieces(painter, field, ShownPieces(field, shown), {left, baseline}, emSize, color);
    }
    if (field.IsFocused()) {
        const float x = left + caretOffset;
        // At em 20 the caret runs from 4 below the baseline to 17 above it, and its width is
        // raised from 1.4 to 1.5.
        painter.Line({x, baseline - emSize * 0.2f}, {x, baseline + emSize * 0.85f}, color,
                     std::max(1.5f, emSize * 0.07f));
    }
    // The clip ends before the focus ring, which is drawn along the rectangle's edge and would be
    // partly cut off.
    painter.PopClip();
    if (field.IsFocused()) {
        DrawFocusRing(painter, rect);
    }
}

void WidgetPainter::DrawFocusRing(UiPainter& painter, const Rect& rect) {
    // The thickness grows with the control: 2 up to a height of 40, then 3 at 60.
    painter.OutlineRect(rect, UiPalette::AccentHover, std::max(2.0f, rect.Height * 0.05f));
}

void WidgetPainter::DrawSlider(UiPainter& painter, const UI::Slider& slider) {
    const Rect rect = RectOf(slider);
    const float value = slider.NormalizedValue();
    const float trackHeight = rect.Height * 0.25f;
    const Rect track{rect.X, rect.Center().y - trackHeight * 0.5f, rect.Width, trackHeight};
    painter.FillRect(track, UiPalette::Track);
    painter.FillRect({track.X, track.Y, track.Width * value, track.Height},
                     StateTint(slider, UiPalette::Accent));
    // The handle's centre is where a press would put the value.
    const float handleWidth = std::max(8.0f, rect.Height * 0.5f);
    const float handleHeight = rect.Height * 0.9f;
    // In a slider of 200 by 40 at 0.25 the handle is 20 wide and spans 40 to 60, centred on the
    // end of the filled track at 50. At 0 and 1 half of it stands outside the rectangle.
    const Rect handle{rect.X + rect.Width * value - handleWidth * 0.5f, rect.Center().y - handleHeight * 0.5f,
                      handleWidth, handleHeight};
    const bool hovered = _pointer.Hovered == &slider;
    painter.FillRect(handle, StateTint(slider, hovered ? UiPalette::AccentHover : UiPalette::LightText));
    painter.OutlineRect(handle, UiPalette::PanelEdge, 1.0f);
}

void WidgetPainter::DrawDropdown(UiPainter& painter, const UI::Dropdown& dropdown) {
    const Rect rect = RectOf(dropdown);
    const Color color = dropdown.IsInteractable() ? UiPalette::LightText : UiPalette::Disabled;
    const UI::DropdownOption* option = dropdown.SelectedOption();
    // Skipped when a label already shows the choice, which would otherwise be written twice. With
    // no option selected just the chevron is drawn.
    if (option != nullptr && !HasCaptionLabel(dropdown)) {
        // A square at the right end is kept for the chevron: 160 by 40 leaves 120 for the caption,
        // and a control narrower than it is high leaves 0.
        const float arrowRoom = rect.Height;
        DrawCaption(painter, {rect.X, rect.Y, std::max(0.0f, rect.Width - arrowRoom), rect.Height},
                    option->Text, option->Picture, color);
    }
    // A chevron at the right end: down when closed, up when open.
    const float size = rect.Height * 0.18f;
    const Vector2 centre{rect.X + rect.Width - rect.Height * 0.5f, rect.Center().y};
    // With y running up, a negative tip puts the middle below the ends: at height 40 a closed list
    // has its ends 3.6 above the centre and its middle 3.6 below.
    const float tip = dropdown.IsExpanded() ? size * 0.5f : -size * 0.5f;
    const float thickness = std::max(2.0f, size * 0.3f);
    painter.Line({centre.x - size, centre.y - tip}, {centre.x, centre.y + tip}, color, thickness);
    painter.Line({centre.x, centre.y + tip}, {centre.x + size, centre.y - tip}, color, thickness);
}

} // namespace Platform::Render
