#pragma once

#include "panels/components/CustomListItem.h"
#include "platform/scene/Math.h"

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
    // Less than the list rows' usual padding: chat lines read as one text.
    static constexpr float LinePadding = 24.0f;
    // The page the lines are written on, and their ink where a line names no colour.
    static constexpr Platform::Scene::Color PageColor{0.95f, 0.92f, 0.85f, 1.0f};
    static constexpr Platform::Scene::Color InkColor{0.17f, 0.15f, 0.13f, 1.0f};

    // A row under `content` (a list's content rectangle) spanning its width, its text empty.
    static ChatMessage& Create(Platform::Scene::GameObject& content, std::string name);

    void SetText(std::string_view text);

    std::string TypeName() const override { return "ChatMessage"; }
};

} // namespace TuvraClient::UI::Chat
