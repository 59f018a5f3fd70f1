#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace TuvraServer {

class CommandContext;

using CommandHandler = std::function<void(CommandContext&)>;

// Who may run a command: most need a logged-in player; logging in and pinging do not.
enum class CommandAccess { Anyone, LoggedIn };

struct CommandEntry {
    CommandAccess Access = CommandAccess::LoggedIn;
    CommandHandler Run;
};

// Requests by their `cmd`, one handler each, so a new command is one function and one Add.
class CommandTable {
public:
    // A second Add for the same command replaces the first.
    void Add(std::string command, CommandAccess access, CommandHandler handler);
    const CommandEntry* Find(std::string_view command) const;

private:
    std::unordered_map<std::string, CommandEntry> _entries;
};

} // namespace TuvraServer
