#pragma once

#include <string>
#include <string_view>
#include <tuple>

namespace TuvraServer {

// One line of the chat history. On the wire and in the file it is a row of seven texts in this order.
struct ChatLine {
    std::string Id;
    std::string Time;
    std::string Message;
    std::string FromId;
    std::string FromNick;
    std::string ToId{PublicRecipient}; // "0": everybody
    std::string ToNick;

    static constexpr std::string_view PublicRecipient = "0";

    bool IsPublic() const { return ToId == PublicRecipient; }
    // Public lines are seen by all; a private one only by its sender and its recipient.
    bool IsVisibleTo(std::string_view uid) const { return IsPublic() || FromId == uid || ToId == uid; }

    static constexpr auto Elements() {
        return std::tuple{&ChatLine::Id,       &ChatLine::Time, &ChatLine::Message, &ChatLine::FromId,
                          &ChatLine::FromNick, &ChatLine::ToId, &ChatLine::ToNick};
    }
};

} // namespace TuvraServer
