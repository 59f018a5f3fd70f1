#pragma once

#include "server/quests/QuestBook.h"

#include <filesystem>

namespace TuvraServer {

// Reads quests.json of the rules folder: `nick` (who speaks), `start` (the first step's id) and `steps`
// by id, each with `header`, `description`, `replies` ([{"text", "next"}], may be empty) and an optional
// `reward` ({"resource", "count"}). Throws RulesError naming the field for a missing field, a reply
// leading to no step, or a start that is not a step.
class QuestBookReader {
public:
    static QuestBook Read(const std::filesystem::path& folder);
};

} // namespace TuvraServer
