/*
 * Builds a chat line from the shared row and label helpers with its own padding, font size and
 * ink. Rows come from Create, because SetText writes through the Text pointer set there.
 */
#include "panels/chat/ChatMessage.h"

#include "panels/chat/ChatRowLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Chat {

ChatMessage& ChatMessage::Create(Platform::Scene::GameObject& content, std::string name) {
    Platform::Scene::GameObject& row = ChatRowLayout::Row(content, std::move(name));
    auto& item = row.AddComponent<ChatMessage>();
    item.Padding = LinePadding;
    item.Text = &ChatRowLayout::Label(row, item.Padding, 0.0f, FontSize);
    item.Text->SetColor(InkColor);
    return item;
}

void ChatMessage::SetText(std::string_view text) {
    Text->SetText(text);
}

} // namespace TuvraClient::UI::Chat
