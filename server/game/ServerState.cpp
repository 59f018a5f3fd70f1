#include "server/game/ServerState.h"

#include "network/responses/ListResponse.h"
#include "platform/common/Log.h"
#include "server/game/WorldMessages.h"
#include "server/players/PlayerPlaces.h"

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::ChatRow;
using TuvraClient::Network::Responses::ListResponse;
using TuvraClient::Network::Responses::UserRow;

UserRow PlayerRow(const ClientSession& session) {
    const Account& player = *session.Player;
    // The client makes a male character for 0.
    const int male = player.Sex == "m" ? 0 : 1;
    return UserRow{player.Uid,          player.Nick(), player.Level, player.Race,
                   player.AccountLevel, male,          session.Platform};
}

ChatRow LineRow(const ChatLine& line) {
    return ChatRow{line.Id, line.Time, line.Message, line.FromId, line.FromNick, line.ToId, line.ToNick};
}

void LogLeaving(const Account& player, ConnectionId connection, std::string_view how) {
    Platform::Log::Info("connection " + std::to_string(connection) + ": " + player.Login + " (uid " + player.Uid +
                        ") " + std::string(how));
}

} // namespace

void ServerState::SendList(const ClientSession& to) {
    if (!to.Player) {
        return;
    }
    ListResponse list;
    list.cmd = "list";
    list.r = "1";
    list.ulist.emplace();
    for (const ClientSession* session : Players.LoggedIn()) {
        list.ulist->push_back(PlayerRow(*session).ToNode());
    }
    list.mlist.emplace();
    for (const ChatLine& line : Chat.VisibleTo(to.Player->Uid)) {
        list.mlist->push_back(LineRow(line).ToNode());
    }
    Send(to.Connection, list);
}

void ServerState::SendListToAll() {
    for (const ClientSession* session : Players.LoggedIn()) {
        SendList(*session);
    }
}

void ServerState::Leave(ConnectionId connection) {
    if (const auto player = Players.LogOut(connection)) {
        PlayerPlaces::Store(Accounts, *player);
        LogLeaving(*player, connection, "left the game");
        SendListToAll();
    }
}

void ServerState::Disconnected(ConnectionId connection) {
    if (const auto player = Players.Close(connection)) {
        PlayerPlaces::Store(Accounts, *player);
        LogLeaving(*player, connection, "disconnected");
        SendListToAll();
    }
}

void ServerState::ReturnDueItems() {
    const std::vector<ReturnedItem> returned = Items->ReturnDue(Clock.Now());
    if (returned.empty()) {
        return;
    }
    for (const ClientSession* player : Players.LoggedIn()) {
        const SpawnItemsPush push = SpawnPushFor(returned, player->Player->Spawn.Map);
        if (push.items && !push.items->empty()) {
            Send(player->Connection, push);
        }
    }
}

} // namespace TuvraServer
