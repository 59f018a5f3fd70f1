/*
 * Looks a step up without copying; the pointer leads into Steps.
 */
#include "server/quests/QuestBook.h"

namespace TuvraServer {

const QuestStep* QuestBook::Find(std::string_view id) const {
    const auto found = Steps.find(id);
    return found == Steps.end() ? nullptr : &found->second;
}

} // namespace TuvraServer
