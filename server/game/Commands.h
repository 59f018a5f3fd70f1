#pragma once

#include "server/game/CommandTable.h"

namespace TuvraServer {

// Each group adds its commands to the table; one source file per group.
void AddAuthCommand(CommandTable& table);       // "auth"
void AddSessionCommands(CommandTable& table);   // "room", "ping", "list", "logout", "exit"
void AddMessageCommand(CommandTable& table);    // "msg": chat lines and relayed user messages
void AddWorldCommands(CommandTable& table);     // "map", "get"
void AddGatheringCommands(CommandTable& table); // "start_craft", "scan"
void AddPlayerCommands(CommandTable& table);    // "heal", "ship_in", "ship_out"
void AddBagCommands(CommandTable& table);       // "bag", "wear", "unwear", "use_item"
void AddBattleCommands(
    CommandTable& table); // "attack", "start_robbery", "turn", "move", "capitulate", "status_battle"

void AddMagicCommands(CommandTable& table); // "magic", "cast" (battle magic used as an item: UseBattleMagic)
void AddQuestCommands(CommandTable& table); // "at_in", "at_reply", "at_out": the academy's quest

void AddDefaultCommands(CommandTable& table);

} // namespace TuvraServer
