/*
 * Turns battle log entries into one text for display: Text joins the entries and sends each
 * message through ConvertColorTags, which first collects the distinct colour names and then
 * rewrites the tags of one name at a time.
 */
#include "battle/BattleLog.h"

#include "battle/HtmlColor.h"

#include <algorithm>
#include <optional>
#include <regex>

namespace TuvraClient::Battle {
namespace {

// The distinct non-blank colour names of the text's colour tags, in order of appearance.
std::vector<std::string> TagColorNames(const std::string& text) {
    static const std::regex ColorTag(R"(<color=(\w+)>)");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ColorTag); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[1].str();
        if (!name.empty() && std::ranges::find(names, name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is not searched again. `from`
    // must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

const std::string& ElementOr(const std::vector<std::string>& entry, std::size_t i) {
    // Static, because the returned reference has to outlive the call.
    static const std::string Empty;
    return i < entry.size() ? entry[i] : Empty;
}

} // namespace

std::string BattleLog::ConvertColorTags(std::string_view source) {
    std::string text(source);
    for (const std::string& name : TagColorNames(text)) {
        // The name red, for example, becomes #FF0000; the '#' keeps a converted tag from matching
        // the pattern again.
        if (const std::optional<Platform::Scene::Color> color = HtmlColor::Parse(name)) {
            ReplaceAll(text, "<color=" + name + ">", "<color=" + HtmlColor::ToRGBHex(*color) + ">");
        }
    }
    return text;
}

std::string BattleLog::Text(const Entries& entries) {
    std::string text;
    for (const std::vector<std::string>& entry : entries) {
        text += ElementOr(entry, 0);
        text += ' ';
        text += ConvertColorTags(ElementOr(entry, 1));
        text += "\n\n";
    }
    return text;
}

} // namespace TuvraClient::Battle
