/*
 * Turns history rows into rich-text lines, decodes entity forms and limits outgoing text. The
 * functions keep no state and return new strings, so they can be combined freely.
 */
#include "panels/chat/ChatText.h"

#include "network/responses/ListResponse.h"
#include "platform/ui/Utf8Text.h"

#include <array>
#include <utility>

namespace TuvraClient::UI::Chat {
namespace {

// Copies the pieces between matches in one pass, so text just put in is not searched again. `from`
// must not be empty, or `start` would never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

} // namespace

std::string ChatText::FormatLine(const Network::Responses::ChatRow& row, std::string_view playerUid) {
    const std::string stamp = "[" + row.time + "] ";
    if (row.toid == playerUid) {
        return stamp + "<color=blue>[Private from " + row.fromnick + "]</color>: " + row.message;
    }
    // A toid of "0" means a public line, so the player's own public lines fall through to the red
    // form.
    if (row.toid != "0" && row.fromid == playerUid) {
        return stamp + "<color=green>[Private to " + row.tonick + "]</color>: " + row.message;
    }
    return stamp + "<color=red>" + row.fromnick + "</color>: " + row.message;
}

std::string ChatText::DecodeHtml(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Replacements{{
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"\\n", "\n"},
        {"#38;", ""},
    }};
    std::string decoded(text);
    // Order matters: "#38;" goes last, so "&#38;lt;" ends as the text "&lt;" and does not become
    // "<".
    for (const auto& [from, to] : Replacements) {
        ReplaceAll(decoded, from, to);
    }
    return decoded;
}

bool ChatText::IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

std::string ChatText::CutToUtf16Units(std::string_view text, std::size_t limit) {
    std::string kept;
    std::size_t units = 0;
    for (const char32_t codePoint : Platform::UI::DecodeUtf8(text)) {
        const std::size_t width = codePoint > 0xFFFF ? 2 : 1;
        // Stops at the first code point that does not fit: with 249 units used of 250, a two-unit
        // character ends the text at 249.
        if (units + width > limit) {
            break;
        }
        units += width;
        Platform::UI::AppendUtf8(kept, codePoint);
    }
    return kept;
}

} // namespace TuvraClient::UI::Chat
