#pragma once

#include "server/chat/ChatLine.h"

#include <cstddef>
#include <vector>

namespace TuvraServer {

// Where the chat history keeps its lines when it is given a database instead of its file.
class IChatLineStore {
public:
    virtual ~IChatLineStore() = default;
    // The newest `count` lines, oldest first.
    virtual std::vector<ChatLine> LoadChatLines(std::size_t count) = 0;
    // Adds the line and drops all but the newest `keep`, as one change.
    virtual void AppendChatLine(const ChatLine& line, std::size_t keep) = 0;
    // Adds lines read from elsewhere (the old history file), as one change.
    virtual void ImportChatLines(const std::vector<ChatLine>& lines) = 0;
};

} // namespace TuvraServer
