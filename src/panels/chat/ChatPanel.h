#pragma once

#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Picture.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class AsyncProvider;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM
namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
namespace Responses {
struct ListResponse;
}
} // namespace TuvraClient::Network
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::UI {

namespace Chat {
class ChatMessage;
class RecipientChoice;
class UserListItem;
} // namespace Chat

// The chat screen: the common chat and the player's private messages in one scrolling list, a
// recipient drop-down (option 0 is the common chat), the message being written, and two pop-ups, the
// other players on the map and the smiles. It never appends a line itself: every chat notification
// asks the server for the whole list again, and each list replaces what the panel shows.
class ChatPanel : public Components::PanelComponent {
public:
    static constexpr float Spacing = 10.0f;
    static constexpr float SmileStep = 150.0f;
    static constexpr int SmilesPerRow = 8;
    static constexpr std::size_t SmileCount = 20;

    // Where the pictures come from: the smiles in the order of the rich-text sprite numbers, and the
    // platform marks ([0] default, [1] web, [2] android), each a path on the game's web site.
    struct Settings {
        std::vector<std::string> Smiles;
        std::array<std::string, 3> Platforms;

        static Settings Packaged();
    };

    struct Dependencies {
        Network::SessionController& Session;
        Base::AppFSM::ApplicationFSM& AppFsm;
        Base::AppFSM::IAppState& GameplayState;
        Platform::Scene::AsyncProvider& Async;
        // The player's own uid (known once logged in).
        std::function<std::string()> PlayerUid;
        // Presses outside an open pop-up close it; without input they stay open.
        const Platform::Input::InputState* Input = nullptr;
        // The smiles and platform marks are downloaded; without the providers the smile buttons and
        // the drop-down show no pictures.
        Services::IResourceProvider* Resources = nullptr;
        Services::IGifProvider* Gifs = nullptr;
        Settings Pictures = Settings::Packaged();
    };

    // Builds the panel "ChatPanel", hidden, under `parent`, each control named as its field; the
    // pop-ups "UsersPanel" and "SmilesPanel" start hidden and hold "UsersContent" and "SmileContent".
    static ChatPanel& Create(Platform::Scene::GameObject& parent);

    // Hands in what the panel reaches and subscribes it to the session's messages. Once.
    void Construct(Dependencies dependencies);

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
    // One per smile, in the order of the rich-text sprite set; filled as the pictures arrive.
    std::vector<Platform::UI::Picture> SmileSprites;
    // Shown beside a player's name in the drop-down: [0] default, [1] web, [2] android.
    std::array<Platform::UI::Picture, 3> PlatformImages;

    // A chat message arrived (the overlay's chat button blinks).
    Platform::Event<> ChatMsgReceived;

    // Sends the written text to `uid`, or, without one, to the drop-down's choice.
    void SendMsg(const std::optional<std::string>& uid = std::nullopt);
    // Appends smile `smile`'s tag to the written text.
    void AddSmile(int smile);

    // What the panel holds and shows, for tests and the driver.
    // The formatted lines of the last list in the shown order (the list's order reversed: the server
    // sends the newest first).
    const std::vector<std::string>& Messages() const { return _messages; }
    // The other players of the last list, uid to name.
    const std::map<std::string, std::string>& Users() const { return _users; }
    std::vector<const Chat::ChatMessage*> MessageRows() const;
    std::vector<const Chat::UserListItem*> UserRows() const;
    // The smile buttons, in sprite order (made at the first opening); each shows its picture in its child
    // "Face".
    const std::vector<Platform::UI::Button*>& SmileButtons() const { return _smileButtons; }

    ChatPanel();
    ~ChatPanel() override;

    std::string TypeName() const override { return "ChatPanel"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetUpOnce();
    void BuildSmiles();
    void LoadPictures();
    void ShowSmile(std::size_t index, Platform::UI::Picture picture);
    void OnMessageReceived(const Network::IncomingMessage& message);
    void UpdateMessages(const Network::Responses::ListResponse& list);
    void RebuildOptions(const Network::Responses::ListResponse& list, const std::string& ownUid);
    void RearrangeItems();
    Platform::Scene::Routine Rebuild(Platform::Scene::WeakRef<ChatPanel> self);
    void MakeRows();
    void LayOutRows();
    void ClearMessages();
    void ClearItems();
    void ItemOnSendPrivate(const std::string& uid);
    void ClosePopupsPressedOutside();

    std::optional<Dependencies> _dependencies;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messagesSubscription;
    std::vector<Platform::Scene::WeakRef<Chat::ChatMessage>> _messageItems;
    std::vector<Platform::Scene::WeakRef<Chat::UserListItem>> _userItems;
    std::vector<std::string> _messages;
    std::map<std::string, std::string> _users;
    // The drop-down's options and the player behind each.
    std::unique_ptr<Chat::RecipientChoice> _recipients;
    std::vector<Platform::UI::Button*> _smileButtons;
    std::vector<Platform::Scene::WeakRef<Platform::UI::Image>> _smileFaces;
    // Shared with every message row's label, so the smiles show in the lines once they arrive.
    std::shared_ptr<std::vector<Platform::UI::Picture>> _spriteSheet =
        std::make_shared<std::vector<Platform::UI::Picture>>();
    Platform::Scene::RoutineHandle _rebuild;
    bool _setUp = false;
};

} // namespace TuvraClient::UI
