#pragma once

#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/ui/Picture.h"

#include <array>
#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Dropdown;
class InputField;
class RectTransform;
class ScrollRect;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The chat screen: the common chat and the player's private messages in one scrolling list, a
// recipient drop-down (option 0 is the common chat), the message being written, and two pop-ups, the
// other players on the map and the smiles.
class ChatPanel : public Components::PanelComponent {
public:
    // Builds the panel "ChatPanel", hidden, under `parent`, each control named as its field; the
    // pop-ups "UsersPanel" and "SmilesPanel" start hidden and hold "UsersContent" and "SmileContent".
    static ChatPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::ScrollRect* MessagesScrollRect = nullptr;
    Platform::UI::RectTransform* MessagesContent = nullptr;
    Platform::Scene::GameObject* UsersPanel = nullptr;
    Platform::UI::RectTransform* UsersContent = nullptr;
    Platform::Scene::GameObject* SmilesPanel = nullptr;
    Platform::UI::RectTransform* SmileContent = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* UsersButton = nullptr;
    Platform::UI::Button* SmilesButton = nullptr;
    Platform::UI::Button* SendButton = nullptr;
    Platform::UI::Dropdown* UsersDropdown = nullptr;
    Platform::UI::InputField* MessageInput = nullptr;
    // One per smile, in the order of the rich-text sprite set.
    std::vector<Platform::UI::Picture> SmileSprites;
    // Shown beside a player's name in the drop-down: [0] default, [1] web, [2] android.
    std::array<Platform::UI::Picture, 3> PlatformImages;

    // A chat message arrived (the overlay's chat button blinks).
    Platform::Event<> ChatMsgReceived;

    std::string TypeName() const override { return "ChatPanel"; }
};

} // namespace TuvraClient::UI
