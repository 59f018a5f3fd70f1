/*
 * Keeps one handler per command name; Find gives null for an unknown name, otherwise a pointer to
 * the entry inside the table, not a copy.
 */
#include "server/game/CommandTable.h"

#include <utility>

namespace TuvraServer {

void CommandTable::Add(std::string command, CommandAccess access, CommandHandler handler) {
    _entries.insert_or_assign(std::move(command), CommandEntry{access, std::move(handler)});
}

const CommandEntry* CommandTable::Find(std::string_view command) const {
    const auto found = _entries.find(std::string(command));
    return found == _entries.end() ? nullptr : &found->second;
}

} // namespace TuvraServer
