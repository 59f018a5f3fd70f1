#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace TuvraClient::Battle {

// The battle log as the panel shows it.
class BattleLog {
public:
    using Entries = std::vector<std::vector<std::string>>;

    // Each entry (element 0 its time stamp, element 1 its text) as the time stamp, a space, the text with
    // its colour tags converted, and an empty line. Missing elements count as empty.
    static std::string Text(const Entries& entries);

    // Colour names inside "<color=NAME>" tags become "#RRGGBB"; names that are no HTML colour, and all
    // text outside the tags, stay as they are.
    static std::string ConvertColorTags(std::string_view text);
};

} // namespace TuvraClient::Battle
