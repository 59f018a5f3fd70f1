/*
 * Keeps the drop-down's options and `_options` in step, so that one index means the same recipient
 * in both. Offer rebuilds the two lists and restores the choice, ShowMark changes pictures only,
 * and Chosen reads the uid back through the index.
 */
#include "panels/chat/RecipientChoice.h"

#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace TuvraClient::UI::Chat {

// Unrecognised text, the empty string included, gets the default mark 0.
std::size_t RecipientChoice::PlatformOf(const std::string& platform) {
    if (platform == "web") {
        return 1;
    }
    return platform == "android" ? 2 : 0;
}

void RecipientChoice::Offer(const std::vector<Player>& players, const Marks& marks) {
    const std::size_t chosen = static_cast<std::size_t>(_dropdown.Value());
    // Copied, because `_options` is overwritten next. An index outside the list falls back to the
    // common chat, which is always at the front.
    const Player before = chosen < _options.size() ? _options[chosen] : _options.front();
    _options.assign(1, Player{"", CommonChat, 0});
    std::vector<Platform::UI::DropdownOption> options{{CommonChat, {}}};
    for (const Player& player : players) {
        _options.push_back(player);
        // A platform number beyond the marks takes the last mark instead of reading past the
        // array.
        options.push_back({player.Name, marks[std::min(player.Platform, marks.size() - 1)]});
    }
    _dropdown.SetOptions(std::move(options));
    _dropdown.SetValueWithoutNotify(Reselect(before.Uid, before.Name));
}

// The uid is tried first, so a renamed player stays chosen. The common chat has no uid and is
// found by its name at index 0.
int RecipientChoice::Reselect(const std::string& uid, const std::string& name) const {
    if (!uid.empty()) {
        const auto same = std::find_if(_options.begin(), _options.end(),
                                       [&uid](const Player& option) { return option.Uid == uid; });
        if (same != _options.end()) {
            return static_cast<int>(same - _options.begin());
        }
    }
    const auto named = std::find_if(_options.begin(), _options.end(),
                                    [&name](const Player& option) { return option.Name == name; });
    return named != _options.end() ? static_cast<int>(named - _options.begin()) : 0;
}

void RecipientChoice::ShowMark(std::size_t platform, const Platform::UI::Picture& picture) {
    std::vector<Platform::UI::DropdownOption> options = _dropdown.Options();
    for (std::size_t i = 1; i < options.size() && i < _options.size(); ++i) {
        if (_options[i].Platform == platform) {
            options[i].Picture = picture;
        }
    }
    const int chosen = _dropdown.Value();
    _dropdown.SetOptions(std::move(options));
    _dropdown.SetValueWithoutNotify(chosen);
}

std::optional<std::string> RecipientChoice::Chosen() const {
    const auto value = static_cast<std::size_t>(_dropdown.Value());
    const Platform::UI::DropdownOption* shown = _dropdown.SelectedOption();
    // The shown text must match the stored name as well as the index, so lists that differ yield
    // no recipient.
    if (value == 0 || value >= _options.size() || shown == nullptr || shown->Text != _options[value].Name) {
        return std::nullopt;
    }
    return _options[value].Uid;
}

} // namespace TuvraClient::UI::Chat
