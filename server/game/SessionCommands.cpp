/*
 * Answers the simple session commands and fills the command table. AddDefaultCommands gathers the
 * groups, so a new group has to be added there to be part of the default table.
 */
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"

namespace TuvraServer {

namespace {

void HandleRoom(CommandContext& context) {
    context.Session().InRoom = true;
    context.Succeed();
}

void HandlePing(CommandContext& context) {
    context.Succeed();
}

void HandleList(CommandContext& context) {
    // There is no Succeed here: the "list" push, which carries `r` "1", is itself the answer.
    context.Server().SendList(context.Session());
}

// "logout" and "exit" both answer first, so the client still hears back, and then take the player out.
void HandleLeave(CommandContext& context) {
    context.Succeed();
    context.Server().Leave(context.Connection());
}

} // namespace

void AddSessionCommands(CommandTable& table) {
    table.Add("room", CommandAccess::LoggedIn, HandleRoom);
    // Of the commands in this group, only this one is open before login; the others work with a
    // logged-in player.
    table.Add("ping", CommandAccess::Anyone, HandlePing);
    table.Add("list", CommandAccess::LoggedIn, HandleList);
    table.Add("logout", CommandAccess::LoggedIn, HandleLeave);
    table.Add("exit", CommandAccess::LoggedIn, HandleLeave);
}

void AddDefaultCommands(CommandTable& table) {
    AddAuthCommand(table);
    AddSessionCommands(table);
    AddMessageCommand(table);
    AddWorldCommands(table);
    AddGatheringCommands(table);
    AddPlayerCommands(table);
    AddBagCommands(table);
    AddBattleCommands(table);
    AddMagicCommands(table);
    AddQuestCommands(table);
}

} // namespace TuvraServer
