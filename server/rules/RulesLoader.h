#pragma once

#include "server/rules/GameRules.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace TuvraServer {

// A rules file that is missing, not JSON, or has a field missing or out of range. The text names the
// file and the field.
class RulesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the game's rules from the data folder: gathering.json, scan.json, movement.json, healing.json,
// ships.json, battle.json, items.json and quests.json. Every field must be present; nothing falls back
// to a built-in value.
class RulesLoader {
public:
    // Throws RulesError.
    static GameRules Load(const std::filesystem::path& folder);
    // `<programFolder>/server-data` (the build links it there), else the installed
    // `<programFolder>/../share/tuvra/server-data`; empty when neither exists.
    static std::filesystem::path FindFolder(const std::filesystem::path& programFolder);
};

} // namespace TuvraServer
