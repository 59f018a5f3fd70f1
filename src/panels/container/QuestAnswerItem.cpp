/*
 * Turns a standard button into a list row that reports presses through its own event. Create
 * reshapes the button and its caption, and Init then sets the text and links the button's click to
 * Clicked, so a row raises nothing until Init has run.
 */
#include "panels/container/QuestAnswerItem.h"

#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {

using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

namespace {
constexpr float LabelInset = 24.0f;
}

QuestAnswerItem& QuestAnswerItem::Create(Platform::Scene::GameObject& content, std::string name) {
    Platform::UI::Button& button =
        Components::WidgetBuilder::Button(content, std::move(name), "", Vector2(0.0f), RowSize);
    Platform::Scene::GameObject& row = button.gameObject();
    RectTransform& rect = *RectTransform::Of(row);
    // The button comes anchored at its parent's centre. With anchor and pivot at the top middle,
    // position {0, 0} puts its top edge at the content's top, and SetPosition then takes negative
    // y to go down.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    auto& item = row.AddComponent<QuestAnswerItem>();
    item._button = &button;
    // The caption is the label WidgetBuilder::Button made, stretched over the button. Narrowing it
    // by twice the inset leaves 1700 - 48 = 1652, which is 24 in from both sides.
    item.Label = row.GetComponentInChildren<Platform::UI::RichText>(true);
    item.Label->SetAlignment(Platform::UI::HorizontalAlignment::Left,
                             Platform::UI::VerticalAlignment::Middle);
    // The text starts a little in from the row's edge.
    RectTransform::Of(item.Label->gameObject())->SetSizeDelta({-2.0f * LabelInset, 0.0f});
    return item;
}

// Call it once per row: each call adds a subscription, so after a second one a single press would
// raise Clicked twice.
void QuestAnswerItem::Init(const std::string& label) {
    Label->SetText(label);
    // The button is on the row's own object: the subscription lives exactly as long as the row.
    _button->OnClick.Subscribe([this] { Clicked.Raise(); });
}

Vector2 QuestAnswerItem::Size() const {
    return RectTransform::Of(gameObject())->Size();
}

Vector2 QuestAnswerItem::Position() const {
    return RectTransform::Of(gameObject())->AnchoredPosition();
}

void QuestAnswerItem::SetPosition(Vector2 position) {
    RectTransform::Of(gameObject())->SetAnchoredPosition(position);
}

} // namespace TuvraClient::UI
