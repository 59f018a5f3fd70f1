#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace TuvraClient::Network::Responses {
struct ChatRow;
}

namespace TuvraClient::UI::Chat {

// The text rules of the chat: how a history row becomes a shown line, how the server's entity forms
// turn back into characters, and what of the written text may be sent.
class ChatText {
public:
    // Outgoing text is cut to this many UTF-16 code units (the unit the server counts in too).
    static constexpr std::size_t MessageLengthLimit = 250;

    // One line of the history as the player sees it: private to the player (blue, the sender's nick),
    // private from the player (green, the recipient's nick), or public (the sender's nick in red, even
    // for the player's own lines). Time, nicks and text go in as received.
    static std::string FormatLine(const Network::Responses::ChatRow& row, std::string_view playerUid);

    // "&lt;", "&gt;", "&quot;", the two characters \ and n, and "#38;" turned back into what they
    // stand for, in that order, over the whole line: what becomes a rich-text tag is shown as one.
    static std::string DecodeHtml(std::string_view text);

    // Nothing but white space (or nothing at all): not worth sending.
    static bool IsBlank(std::string_view text);

    // The longest start of `text` of at most `limit` UTF-16 code units that ends on a whole code point
    // (a letter outside the basic plane takes two units and is never split).
    static std::string CutToUtf16Units(std::string_view text, std::size_t limit = MessageLengthLimit);
};

} // namespace TuvraClient::UI::Chat
