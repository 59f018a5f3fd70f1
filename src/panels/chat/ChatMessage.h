#pragma once

#include "panels/components/CustomListItem.h"

#include <string>
#include <string_view>

namespace Platform::Scene {
class GameObject;
}

namespace TuvraClient::UI::Chat {

// One shown line of the chat (not the network record of a chat notification): a rich-text row as
// high as its wrapped text plus Padding, hanging from the top of the message list.
class ChatMessage : public Components::CustomListItem {
public:
    static constexpr float FontSize = 28.0f;

    // A row under `content` (a list's content rectangle) spanning its width, its text empty.
    static ChatMessage& Create(Platform::Scene::GameObject& content, std::string name);

    void SetText(std::string_view text);

    std::string TypeName() const override { return "ChatMessage"; }
};

} // namespace TuvraClient::UI::Chat
