#pragma once

#include <string>

namespace TuvraServer {

class CommandContext;

// Battle magic is used like an item (the client sends a "use_item" with the entry's id, which is the
// spell's pid): when `itemId` names a spell of the battle magic book, casts it and answers, and gives
// true; gives false, answering nothing, for any other id. The bag's "use_item" asks this first.
bool UseBattleMagic(CommandContext& context, const std::string& itemId);

} // namespace TuvraServer
