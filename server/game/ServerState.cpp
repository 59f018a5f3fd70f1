/*
 * Carries out the shared work behind the commands and timers: it changes the game in memory,
 * writes the change to a store and sends clients the result. A taken item goes round in a circle:
 * TakeItem, TreeFelled or FinishDueCrafts takes it and records when it is due back, and
 * ReturnDueItems later puts it back, drops the record and tells the players on its map. NextTimer
 * gives the earliest due time, and RunDueTimers does the work due by then.
 */
#include "server/game/ServerState.h"

#include "network/responses/ListResponse.h"
#include "platform/common/Log.h"
#include "server/game/BattleMessages.h"
#include "server/game/WorldMessages.h"
#include "server/players/PlayerPlaces.h"

#include <algorithm>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::ChatRow;
using TuvraClient::Network::Responses::ListResponse;
using TuvraClient::Network::Responses::UserRow;
using FinishCraftPush = TuvraClient::Network::APIResponse;

// The session must have a player, since it is read without a check. Any sex other than "m" is sent
// as 1.
UserRow PlayerRow(const ClientSession& session) {
    const Account& player = *session.Player;
    // The client makes a male character for 0.
    const int male = player.Sex == "m" ? 0 : 1;
    return UserRow{player.Uid,          player.Nick(), player.Level,    player.Race,
                   player.AccountLevel, male,          session.Platform};
}

ChatRow LineRow(const ChatLine& line) {
    return ChatRow{line.Id, line.Time, line.Message, line.FromId, line.FromNick, line.ToId, line.ToNick};
}

void LogLeaving(const Account& player, ConnectionId connection, std::string_view how) {
    Platform::Log::Info("connection " + std::to_string(connection) + ": " + player.Login + " (uid " +
                        player.Uid + ") " + std::string(how));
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
    // Newest first: the client turns the list round to show the newest line at the bottom.
    list.mlist.emplace();
    // What is visible depends on the reader, so SendListToAll builds a separate list for each
    // player and cannot share one.
    const std::vector<ChatLine> visible = Chat.VisibleTo(to.Player->Uid);
    for (auto line = visible.rbegin(); line != visible.rend(); ++line) {
        list.mlist->push_back(LineRow(*line).ToNode());
    }
    Send(to.Connection, list);
}

void ServerState::SendListToAll() {
    for (const ClientSession* session : Players.LoggedIn()) {
        SendList(*session);
    }
}

void ServerState::Leave(ConnectionId connection) {
    // The player is taken out before the lists go round, so the others no longer see them. An
    // empty result means nobody was logged in, and then nothing is stored, logged or sent.
    if (const auto player = Players.LogOut(connection)) {
        PlayerPlaces::Store(Accounts, *player);
        LogLeaving(*player, connection, "left the game");
        SendListToAll();
    }
}

void ServerState::Disconnected(ConnectionId connection) {
    // After an earlier Leave there is no player left to close, so the place is not stored twice
    // and the others get no second list.
    if (const auto player = Players.Close(connection)) {
        PlayerPlaces::Store(Accounts, *player);
        LogLeaving(*player, connection, "disconnected");
        SendListToAll();
    }
}

namespace {

// A store that cannot be written is logged and the game goes on: the change lasts while the server runs.
template <class Change>
void Persist(const std::shared_ptr<WorldStore>& store, std::string_view what, Change change) {
    // Without a store the change is never called. Only StoreError is caught below; other
    // exceptions reach the caller.
    if (!store) {
        return;
    }
    try {
        change(*store);
    } catch (const StoreError& error) {
        Platform::Log::Error("store: " + std::string(what) + " not stored: " + error.what());
    }
}

} // namespace

void ServerState::RecordTaken(int map, const WorldItem& item, std::chrono::system_clock::time_point now) {
    Persist(Store, "taken item", [&](WorldStore& store) {
        // The record holds the time the item comes back, not when it was taken: with a return time
        // of ten minutes, an item taken at 12:00 is stored with 12:10. Callers pass the same `now`
        // they gave the world, so both count from one moment.
        store.SaveTaken(TakenItemRecord{map, item.X, item.Z, now + Items->ReturnAfter()});
    });
}

std::optional<WorldItem> ServerState::TakeItem(int map, float x, float z) {
    const auto now = Clock.Now();
    std::optional<WorldItem> taken = Items->Take(map, x, z, now);
    if (taken) {
        RecordTaken(map, *taken, now);
    }
    return taken;
}

void ServerState::TreeFelled(const Account& player, std::int32_t id) {
    // The client sends its "upd" target before it chops, so the tree stands within a chunk or two.
    constexpr int SearchChunks = 2;
    const auto now = Clock.Now();
    const SpawnPlace& at = player.Spawn;
    // Spawn is the player's present place, the one PlayerMoved stores, so the search starts from
    // there. A tree that is not found is passed over silently. This path only takes the tree and
    // records it; nothing goes into the bag here.
    const std::optional<WorldItem> felled = Items->TakeById(at.Map, 'w', id, static_cast<float>(at.X),
                                                            static_cast<float>(at.Z), SearchChunks, now);
    if (!felled) {
        return;
    }
    Platform::Log::Info("world: " + player.Login + " felled " + felled->Type.Str() + " (id " +
                        std::to_string(id) + ") on map " + std::to_string(at.Map));
    RecordTaken(at.Map, *felled, now);
}

void ServerState::PlayerMoved(const Account& player) {
    Persist(Store, "place of " + player.Login,
            [&](WorldStore& store) { store.SavePlace(player.Login, player.Spawn); });
}

void ServerState::StoreCondition(const Account& player) {
    Accounts.ReloadIfChanged();
    const Account* stored = Accounts.FindByLogin(player.Login);
    // An account that is no longer stored is left alone, so Put does not bring a removed one back.
    if (stored == nullptr) {
        return;
    }
    Account changed = *stored;
    changed.Health = player.Health;
    changed.Mana = player.Mana;
    changed.Spells = player.Spells;
    Accounts.Put(std::move(changed));
    std::string error;
    if (!Accounts.Save(&error)) {
        Platform::Log::Error("accounts: the health, mana and spells of " + player.Login +
                             " not stored: " + error);
    }
}

std::optional<SpawnPlace> ServerState::StoredPlace(const std::string& login) {
    std::optional<SpawnPlace> place;
    // The place stays empty when there is no store or the read fails, so a caller cannot tell
    // these from a player who was never stored.
    Persist(Store, "place of " + login, [&](WorldStore& store) { place = store.LoadPlace(login); });
    return place;
}

void ServerState::RunDueTimers() {
    // Items come back before crafts end, so a craft due in the same pass can take an item that has
    // just returned. The other way round it would find the slot empty.
    ReturnDueItems();
    FinishDueCrafts();
    FinishDueRounds(*this);
}

std::optional<std::chrono::system_clock::time_point> ServerState::NextTimer() const {
    std::optional<std::chrono::system_clock::time_point> next;
    // Sources with nothing waiting are skipped. With returns due at 12:05, no crafts and a round
    // ending at 12:03, the result is 12:03.
    for (const auto due : {Items->NextReturn(), Crafts.NextDue(), Battles.NextDue()}) {
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

void ServerState::FinishDueCrafts() {
    const auto now = Clock.Now();
    for (const CraftJob& job : Crafts.TakeDue(now)) {
        // Somebody else may have taken the item while the work went on. Then nothing is recorded
        // or gathered, but the player still gets the push below. The bag goes by login, so a
        // player who has gone offline still receives the resource.
        const std::optional<WorldItem> item = Items->TakeSlotIfStanding(job.Map, job.Slot, now);
        if (item) {
            RecordTaken(job.Map, *item, now);
            Gathered(job.Login, *item);
        }
        // The slot is read whether or not its item still stands, so the log can name what was
        // worked on.
        const WorldItem& worked = Items->At(job.Map, job.Slot);
        Platform::Log::Info("world: " + job.Login + " finished work " + job.Work + " on " +
                            worked.Type.Str() + " (id " + std::to_string(worked.Id()) + ") on map " +
                            std::to_string(job.Map) + (item ? "" : ", which was already gone"));
        if (const ClientSession* session = Players.FindByLogin(job.Login)) {
            FinishCraftPush push;
            push.cmd = "finish_craft";
            push.r = "1";
            Send(session->Connection, push);
        }
    }
}

void ServerState::Gathered(std::string_view login, const WorldItem& item) {
    const ResourceKind* resource = Rules->Items.GatheredFrom(item.Type.Str());
    if (resource == nullptr || !Inventory) {
        return;
    }
    // The item has already left the world by now, so a failed write costs the player the resource
    // but does not stop the remaining crafts or the answer to "get".
    try {
        Inventory->AddResource(login, resource->Key, 1);
        Platform::Log::Info("bag: " + std::string(login) + " gathered " + resource->Key);
    } catch (const StoreError& error) {
        Platform::Log::Error("store: the " + resource->Key + " of " + std::string(login) +
                             " not stored: " + error.what());
    }
}

void ServerState::ReturnDueItems() {
    const std::vector<ReturnedItem> returned = Items->ReturnDue(Clock.Now());
    if (returned.empty()) {
        return;
    }
    for (const ReturnedItem& item : returned) {
        // Each record is dropped on its own, so one failed write is logged and the other items are
        // still handled.
        Persist(Store, "returned item",
                [&](WorldStore& store) { store.ForgetTaken(item.Map, item.Item.X, item.Item.Z); });
    }
    for (const ClientSession* player : Players.LoggedIn()) {
        // Rows are picked by the player's map: with items back on maps 3 and 5, a player on map 3
        // is sent only the first, and a player on map 4 gets no push.
        const SpawnItemsPush push = SpawnPushFor(returned, player->Player->Spawn.Map);
        if (push.items && !push.items->empty()) {
            Send(player->Connection, push);
        }
    }
}

} // namespace TuvraServer
