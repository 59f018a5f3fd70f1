#pragma once

#include "platform/ui/Picture.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Dropdown;
}

namespace TuvraClient::UI::Chat {

// The recipient drop-down of the chat: option 0 the common chat, then one option per other player, and
// the player behind each option. A new list keeps the choice on the same player, else on the first
// option of the same name, else it falls back to the common chat: a message never goes to a player
// other than the one the drop-down shows, whatever the new list's order.
class RecipientChoice {
public:
    static constexpr const char* CommonChat = "Чат";

    // A player to offer, with its platform's mark ([0] default, [1] web, [2] android).
    struct Player {
        std::string Uid;
        std::string Name;
        std::size_t Platform = 0;
    };
    using Marks = std::array<Platform::UI::Picture, 3>;

    explicit RecipientChoice(Platform::UI::Dropdown& dropdown) : _dropdown(dropdown) {}

    // The platform of a user row's `platform` text.
    static std::size_t PlatformOf(const std::string& platform);

    // Replaces the options with the common chat and `players`, in order, and chooses again what was
    // chosen before.
    void Offer(const std::vector<Player>& players, const Marks& marks);
    // A mark that arrived late: the options of its platform take it.
    void ShowMark(std::size_t platform, const Platform::UI::Picture& picture);
    // The uid of the chosen player; none for the common chat.
    std::optional<std::string> Chosen() const;

private:
    int Reselect(const std::string& uid, const std::string& name) const;

    Platform::UI::Dropdown& _dropdown;
    // One per option: the uid (empty for the common chat) and the platform mark shown.
    std::vector<Player> _options{{"", CommonChat, 0}};
};

} // namespace TuvraClient::UI::Chat
