#pragma once

#include "panels/components/CustomListItem.h"
#include "platform/common/Event.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
}

namespace TuvraClient::UI::Chat {

// A row of the players pop-up: the player's name and a button to write to that player privately.
class UserListItem : public Components::CustomListItem {
public:
    // Raised by the row's button with the player's uid.
    Platform::Event<const std::string&> SendPrivate;
    Platform::UI::Button* SendPrivateButton = nullptr;

    // A row under `content` spanning its width, named "User_" + uid once Init names its player.
    static UserListItem& Create(Platform::Scene::GameObject& content);

    // Keeps the uid, shows the name, and makes the button raise SendPrivate with the uid.
    void Init(std::string uid, const std::string& userName);

    const std::string& Uid() const { return _uid; }

    std::string TypeName() const override { return "UserListItem"; }

private:
    std::string _uid;
    Platform::Event<>::Subscription _click;
};

} // namespace TuvraClient::UI::Chat
