#pragma once

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class RichText;
}

namespace TuvraClient::UI::Chat {

// The shape the chat's rows share: a row spanning its list's width and hanging from its top (so the
// stacked-list layout places it by its offset), with a wrapped label inset from the edges.
class ChatRowLayout {
public:
    static constexpr float Inset = 16.0f;

    static Platform::Scene::GameObject& Row(Platform::Scene::GameObject& content, std::string name);
    // A label over the row less `padding` (half above the text, half below) and `rightRoom` kept free
    // at the right.
    static Platform::UI::RichText& Label(Platform::Scene::GameObject& row, float padding, float rightRoom,
                                         float fontSize);
};

} // namespace TuvraClient::UI::Chat
