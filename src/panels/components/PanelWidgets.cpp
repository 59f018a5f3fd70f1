/*
 * Assembles the common parts of panels from WidgetBuilder's rectangles, backgrounds, labels and
 * buttons. Most parts are placed by a centre and size in their parent; the title and close button
 * are anchored to its top instead, and scroll content to the top of its view. The functions hold
 * no state: each adds objects under the given parent and returns a reference to what the caller
 * goes on to set up, except ButtonRow, which writes its buttons through the entries.
 */
#include "panels/components/PanelWidgets.h"

#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace TuvraClient::UI::Components {
namespace {

using Platform::Scene::Color;
using Platform::Scene::GameObject;
using Platform::UI::RectTransform;

const Color ScreenColor{0.08f, 0.09f, 0.12f, 0.96f};
const Color BoxColor{0.14f, 0.15f, 0.19f, 1.0f};
const Color TrackColor{0.05f, 0.05f, 0.07f, 1.0f};
constexpr float TitleHeight = 60.0f;

} // namespace

// The root is returned inactive whether opaque or not, so a panel can be filled before it is seen
// and has to be activated to appear. Without `opaque` no backdrop is added.
GameObject& PanelWidgets::Screen(GameObject& parent, std::string name, bool opaque) {
    GameObject& root = WidgetBuilder::Stretched(parent, std::move(name));
    root.SetActive(false);
    if (opaque) {
        WidgetBuilder::Background(root, ScreenColor);
    }
    return root;
}

GameObject& PanelWidgets::Box(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
    GameObject& box = WidgetBuilder::Rect(parent, std::move(name), center, size);
    WidgetBuilder::Background(box, BoxColor);
    return box;
}

// Gives the rectangle no background, unlike Box, so it only groups or positions what is put into
// it.
RectTransform& PanelWidgets::Area(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
    return *RectTransform::Of(WidgetBuilder::Rect(parent, std::move(name), center, size));
}

Platform::UI::RichText& PanelWidgets::Text(GameObject& parent, std::string name, std::string text,
                                           Vector2 center, Vector2 size, float fontSize) {
    auto& label =
        WidgetBuilder::Rect(parent, std::move(name), center, size).AddComponent<Platform::UI::RichText>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
}

// Title and close button keep to the parent's top edge and corner, so a screen stretched over a wider or
// smaller canvas still has them where the player looks for them.
Platform::UI::RichText& PanelWidgets::Title(GameObject& parent, std::string text) {
    // The centre and zero width passed here are provisional; the anchors and size set below
    // replace them.
    Platform::UI::RichText& title =
        Text(parent, "Title", std::move(text), Vector2(0.0f), {0.0f, TitleHeight}, TitleFontSize);
    RectTransform& rect = *RectTransform::Of(title.gameObject());
    // Spans the parent's width, so the width delta below is negative and cuts room from both
    // sides. With a margin of 20 and buttons 200 wide, the title is 440 narrower than its parent,
    // 220 at each end.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // Clear of a close button in either top corner.
    rect.SetSizeDelta({-2.0f * (Margin + ButtonSize.x), TitleHeight});
    rect.SetAnchoredPosition({0.0f, -Margin});
    return title;
}

Platform::UI::Button& PanelWidgets::CloseButton(GameObject& parent, std::string name) {
    Platform::UI::Button& button =
        WidgetBuilder::Button(parent, std::move(name), "Закрыть", Vector2(0.0f), ButtonSize);
    // Anchors and pivot all go to the top right corner, so the negative margin moves the button
    // inwards by the same distance from both edges.
    RectTransform& rect = *RectTransform::Of(button.gameObject());
    rect.SetAnchors(Vector2(1.0f), Vector2(1.0f));
    rect.SetPivot(Vector2(1.0f));
    rect.SetAnchoredPosition(Vector2(-Margin));
    // Escape closes the panel as this button does.
    Platform::UI::FocusScope::Of(parent).SetCancelButton(&button);
    return button;
}

void PanelWidgets::ButtonRow(GameObject& parent, const std::vector<ButtonEntry>& entries, Vector2 center,
                             Vector2 buttonSize, float gap) {
    const float step = buttonSize.x + gap;
    // Centres the row on center.x. Three buttons 200 wide with a gap of 20 have a step of 220 and
    // stand at -220, 0 and 220 from the centre; a single button stands on it.
    float x = center.x - step * (static_cast<float>(entries.size()) - 1.0f) * 0.5f;
    // Each entry's Into is written through, so it must point to an existing button pointer. An
    // empty list creates nothing.
    for (const ButtonEntry& entry : entries) {
        *entry.Into = &WidgetBuilder::Button(parent, entry.Name, entry.Caption, {x, center.y}, buttonSize);
        x += step;
    }
}

Platform::UI::Image& PanelWidgets::Picture(GameObject& parent, std::string name, Vector2 center,
                                           Vector2 size) {
    return WidgetBuilder::Background(WidgetBuilder::Rect(parent, std::move(name), center, size), Color{1.0f});
}

Platform::UI::Image& PanelWidgets::Bar(GameObject& parent, std::string name, Vector2 center, Vector2 size,
                                       const Color& color) {
    // The track is a sibling made first, so it is drawn under the bar, and the bar's own Image is the
    // one that fills.
    WidgetBuilder::Background(WidgetBuilder::Rect(parent, name + "Track", center, size), TrackColor);
    // `name` is moved from here, so the track's name has to be built before this line.
    auto& fill = WidgetBuilder::Background(WidgetBuilder::Rect(parent, std::move(name), center, size), color);
    // Starts empty, with only the track showing until the caller sets a fill amount.
    fill.SetFillAmount(0.0f);
    return fill;
}

Platform::UI::Slider& PanelWidgets::Slider(GameObject& parent, std::string name, Vector2 center,
                                           Vector2 size) {
    GameObject& object = WidgetBuilder::Rect(parent, std::move(name), center, size);
    WidgetBuilder::Background(object, WidgetBuilder::ControlColor);
    return object.AddComponent<Platform::UI::Slider>();
}

Platform::UI::Dropdown& PanelWidgets::Dropdown(GameObject& parent, std::string name, Vector2 center,
                                               Vector2 size) {
    GameObject& object = WidgetBuilder::Rect(parent, std::move(name), center, size);
    WidgetBuilder::Background(object, WidgetBuilder::ControlColor);
    // The caption starts empty, as no options exist at this point.
    WidgetBuilder::Label(object, "Label", "", TextFontSize);
    return object.AddComponent<Platform::UI::Dropdown>();
}

Platform::UI::ScrollRect& PanelWidgets::ScrollView(GameObject& parent, std::string name,
                                                   std::string contentName, Vector2 center, Vector2 size) {
    GameObject& view = WidgetBuilder::Rect(parent, std::move(name), center, size);
    // The view's image catches the pointer between rows, so a drag anywhere in it scrolls.
    WidgetBuilder::Background(view, TrackColor);
    // A child of the view, so the content moves with it and is positioned relative to it.
    GameObject& content = RectTransform::CreateObject(view.GetScene(), std::move(contentName), &view);
    RectTransform& contentRect = *RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a taller content grows downwards and its first row stays in
    // place.
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetAnchoredPosition(Vector2(0.0f));
    // The width follows the view, while the height starts at the view's own and does not follow
    // it. Whoever adds rows must set the height to fit them.
    contentRect.SetSizeDelta({0.0f, size.y});
    auto& scroll = view.AddComponent<Platform::UI::ScrollRect>();
    scroll.SetContent(&contentRect);
    return scroll;
}

} // namespace TuvraClient::UI::Components
