#pragma once

#include "server/chat/ChatLine.h"
#include "server/chat/ChatLineStore.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// The most recent chat lines, oldest first, kept in DIR/chat.json so a restart keeps them. The file is
// rewritten whole and atomically after every line, which is cheap at this size.
class ChatHistory {
public:
    static constexpr std::string_view FileName = "chat.json";
    static constexpr std::size_t DefaultCapacity = 100;

    explicit ChatHistory(std::filesystem::path file, std::size_t capacity = DefaultCapacity);

    // A missing file is an empty history; a damaged one fails with a one-line reason.
    bool Load(std::string* error = nullptr);

    // Gives the line the next id, appends it (dropping the oldest beyond the capacity) and saves. A failed
    // save is logged and the line is still kept in memory: the chat goes on.
    const ChatLine& Add(ChatLine line);

    // From now on the lines live in `store` and the file is no longer written. A store without lines
    // takes the ones loaded from the file (the first start on the store); otherwise the store's lines
    // replace them. Throws what the store throws.
    void UseStore(IChatLineStore& store);

    // Hands each saved text to `save` (file, text, mode) instead of writing it on the calling thread, e.g.
    // to a writer of its own thread; an empty function goes back to writing at once.
    using SaveFunction =
        std::function<void(const std::filesystem::path&, std::string, std::filesystem::perms)>;
    void SaveWith(SaveFunction save) { _saveWith = std::move(save); }

    std::vector<ChatLine> VisibleTo(std::string_view uid) const;
    const std::deque<ChatLine>& Lines() const { return _lines; }

private:
    bool Save(std::string* error) const;
    std::string Text() const;

    std::filesystem::path _file;
    std::size_t _capacity;
    std::deque<ChatLine> _lines;
    std::uint64_t _nextId = 1;
    IChatLineStore* _store = nullptr;
    SaveFunction _saveWith;
};

} // namespace TuvraServer
