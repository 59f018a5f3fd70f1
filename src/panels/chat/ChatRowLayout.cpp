/*
 * Builds a list row and its wrapped label, with the label stretched so that its size follows the
 * row's.
 */
#include "panels/chat/ChatRowLayout.h"

#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Chat {

using Platform::UI::RectTransform;

Platform::Scene::GameObject& ChatRowLayout::Row(Platform::Scene::GameObject& content, std::string name) {
    return Components::WidgetBuilder::ListRow(content, std::move(name), 0.0f);
}

Platform::UI::RichText& ChatRowLayout::Label(Platform::Scene::GameObject& row, float padding, float rightRoom,
                                             float fontSize) {
    Platform::Scene::GameObject& object = RectTransform::CreateObject(row.GetScene(), "Text", &row);
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({Inset, -padding * 0.5f});
    // The anchors span the row, so the deltas are subtracted from its size. With padding 50 and
    // rightRoom 0 the label is 32 narrower and 50 lower than the row, starting 16 from the left
    // and 25 below the top.
    rect.SetSizeDelta({-(2.0f * Inset + rightRoom), -padding});
    auto& label = object.AddComponent<Platform::UI::RichText>();
    label.SetFontSize(fontSize);
    return label;
}

} // namespace TuvraClient::UI::Chat
