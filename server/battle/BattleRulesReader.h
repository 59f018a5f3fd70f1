#pragma once

#include "server/battle/BattleRules.h"

#include <filesystem>

namespace TuvraServer {

// Reads battle.json from the rules folder. Every field must be present; cells must lie on the field,
// start cells off the obstacles, and every weapon named must be listed. Throws RulesError naming the
// file and the field.
class BattleRulesReader {
public:
    static constexpr const char* FileName = "battle.json";

    static BattleRules Read(const std::filesystem::path& folder);
};

} // namespace TuvraServer
