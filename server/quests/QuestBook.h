#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// An answer the player can give: its text and the step it leads to.
struct QuestReply {
    std::string Text;
    std::string Next;
};

// What a player finds in the bag on reaching a step.
struct QuestReward {
    std::string Resource;
    int Count = 0;
};

// One step of a conversation: what the speaker says (the description may hold a picture tag) and the
// answers. A step without answers ends the quest.
struct QuestStep {
    std::string Header;
    std::string Description;
    std::vector<QuestReply> Replies;
    std::optional<QuestReward> Reward;

    bool IsEnd() const { return Replies.empty(); }
};

// The academy's quest as a tree of steps by id, entered at Start. Every reply leads to a step of the
// book (the reader checks it).
struct QuestBook {
    std::string Nick;
    std::string Start;
    std::map<std::string, QuestStep, std::less<>> Steps;

    // Nullptr for an id the book lacks.
    const QuestStep* Find(std::string_view id) const;
};

} // namespace TuvraServer
