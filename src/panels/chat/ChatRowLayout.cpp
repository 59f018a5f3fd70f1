#include "panels/chat/ChatRowLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Chat {

using Platform::UI::RectTransform;

Platform::Scene::GameObject& ChatRowLayout::Row(Platform::Scene::GameObject& content, std::string name) {
    Platform::Scene::GameObject& row =
        RectTransform::CreateObject(content.GetScene(), std::move(name), &content);
    RectTransform& rect = *RectTransform::Of(row);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return row;
}

Platform::UI::RichText& ChatRowLayout::Label(Platform::Scene::GameObject& row, float padding, float rightRoom,
                                             float fontSize) {
    Platform::Scene::GameObject& object = RectTransform::CreateObject(row.GetScene(), "Text", &row);
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({Inset, -padding * 0.5f});
    rect.SetSizeDelta({-(2.0f * Inset + rightRoom), -padding});
    auto& label = object.AddComponent<Platform::UI::RichText>();
    label.SetFontSize(fontSize);
    return label;
}

} // namespace TuvraClient::UI::Chat
