/*
 * Assembles controls from a few shared steps: Rect or Stretched creates the object, Background
 * gives it an Image, Label adds the caption, and the control's own component goes on last. The
 * functions keep no state and return references to what they added to the scene. Pin is a later
 * adjustment to an object that Rect has already placed.
 */
#include "panels/components/WidgetBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Toggle.h"

namespace TuvraClient::UI::Components {
namespace {

using Platform::Scene::Color;
using Platform::Scene::GameObject;
using Platform::UI::RectTransform;

const Color FieldColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr float ToggleInset = 14.0f;

} // namespace

// Adds a new Image without looking for an existing one, so call it once per object.
Platform::UI::Image& WidgetBuilder::Background(GameObject& object, const Color& color) {
    auto& image = object.AddComponent<Platform::UI::Image>();
    image.SetColor(color);
    return image;
}

GameObject& WidgetBuilder::Rect(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
    GameObject& object = RectTransform::CreateObject(parent.GetScene(), std::move(name), &parent);
    RectTransform& rect = *RectTransform::Of(object);
    // With both anchors on one point the size delta is the full size, and with the pivot at the
    // middle the anchored position is the centre. Callers that move the anchors or pivot
    // afterwards rely on this starting point.
    rect.SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rect.SetPivot(Vector2(0.5f));
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return object;
}

void WidgetBuilder::Pin(GameObject& object, Vector2 anchor) {
    RectTransform& rect = *RectTransform::Of(object);
    // The old anchor has to be read before SetAnchors replaces it. Moving from {0.5, 0.5} to {1,
    // 1} gives a shift of {-960, -540}, so a control centred at {900, 480} ends up at {-60, -60}
    // from the upper right corner, which is the same place in a 1920 x 1080 parent.
    const Vector2 shift = (rect.AnchorMin() - anchor) * Platform::UI::Canvas::ReferenceSize;
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}

GameObject& WidgetBuilder::ListRow(GameObject& content, std::string name, float height, float inset) {
    GameObject& row = RectTransform::CreateObject(content.GetScene(), std::move(name), &content);
    RectTransform& rect = *RectTransform::Of(row);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // The anchors span the parent's width, so the x delta is added to that width: an inset of 10
    // in content 1200 wide gives a row of 1180. The anchors meet vertically, so y is the height
    // itself.
    rect.SetSizeDelta({-2.0f * inset, height});
    return row;
}

GameObject& WidgetBuilder::Stretched(GameObject& parent, std::string name) {
    GameObject& object = RectTransform::CreateObject(parent.GetScene(), std::move(name), &parent);
    RectTransform::Of(object)->StretchToParent();
    return object;
}

Platform::UI::RichText& WidgetBuilder::Label(GameObject& parent, std::string name, std::string text,
                                             float fontSize) {
    auto& label = Stretched(parent, std::move(name)).AddComponent<Platform::UI::RichText>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
}

Platform::UI::Button& WidgetBuilder::Button(GameObject& parent, std::string name, std::string caption,
                                            Vector2 center, Vector2 size) {
    GameObject& object = Rect(parent, std::move(name), center, size);
    Background(object, ControlColor);
    // QuestAnswerItem finds this caption by its type among the button's children, not by its name.
    Label(object, "Label", std::move(caption))
        .SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Middle);
    return object.AddComponent<Platform::UI::Button>();
}

Platform::UI::InputField& WidgetBuilder::Input(GameObject& parent, std::string name, Vector2 center,
                                               Vector2 size) {
    GameObject& object = Rect(parent, std::move(name), center, size);
    Background(object, FieldColor);
    return object.AddComponent<Platform::UI::InputField>();
}

Platform::UI::Toggle& WidgetBuilder::Toggle(GameObject& parent, std::string name, std::string caption,
                                            Vector2 center, Vector2 size) {
    GameObject& object = Rect(parent, std::move(name), center, size);
    Background(object, ControlColor);
    Platform::UI::RichText& label = Label(object, "Label", std::move(caption), 24.0f);
    label.SetAlignment(Platform::UI::HorizontalAlignment::Left, Platform::UI::VerticalAlignment::Middle);
    // The caption keeps off the left edge, and clear of the check box, which takes a square as high as
    // the control at its right end.
    RectTransform& labelRect = *RectTransform::Of(label.gameObject());
    // The label is stretched, so the negative delta narrows it and the offset below recentres what
    // is left. For a 300 x 60 control the label is 300 - 74 = 226 wide and moves by (14 - 60) / 2
    // = -23, so it runs from -136 to 90: 14 in from the left edge and 60 short of the right.
    labelRect.SetSizeDelta({-(ToggleInset + size.y), 0.0f});
    labelRect.SetAnchoredPosition({(ToggleInset - size.y) * 0.5f, 0.0f});
    return object.AddComponent<Platform::UI::Toggle>();
}

} // namespace TuvraClient::UI::Components
