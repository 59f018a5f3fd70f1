/*
 * Builds a fighter's info as rich text in one string stream: the name and a blank line, then label
 * and value lines, the last of which also ends in a line break.
 */
#include "battle/FighterInfo.h"

#include <sstream>

namespace TuvraClient::Battle {
namespace {

// The stream carries the global locale, the device's number format.
template <typename T> void AppendLine(std::ostringstream& text, const char* label, T value) {
    text << label << ": " << value << '\n';
}

} // namespace

std::string FighterInfo::Text(const Network::Responses::Player& player) {
    std::ostringstream text;
    // A player without a name gets an empty bold line, so the layout stays the same.
    text << "<color=white><b>" << player.nk.value_or("") << "</b></color>\n\n";
    AppendLine(text, "Race", player.rc);
    AppendLine(text, "Level", player.lvl);
    AppendLine(text, "Health", player.hp);
    AppendLine(text, "Max health", player.mhp);
    AppendLine(text, "Mana", player.mp);
    AppendLine(text, "Max mana", player.mmp);
    AppendLine(text, "Luck", player.lck);
    AppendLine(text, "Astral", player.astral);
    return text.str();
}

} // namespace TuvraClient::Battle
