#pragma once

#include "platform/json/Record.h"
#include "server/accounts/AccountStore.h"
#include "server/battle/BattleRoster.h"
#include "server/chat/ChatHistory.h"
#include "server/game/ClientLink.h"
#include "server/game/LoginThrottle.h"
#include "server/game/OnlinePlayers.h"
#include "server/game/RepeatedWarnings.h"
#include "server/game/ServerClock.h"
#include "server/inventory/InventoryStore.h"
#include "server/rules/GameRules.h"
#include "server/storage/WorldStore.h"
#include "server/world/Gathering.h"
#include "server/world/World.h"

#include <memory>
#include <string>
#include <string_view>

namespace TuvraServer {

struct ServerSettings {
    // Clients reporting an older `version` are refused as outdated.
    std::string MinimumVersion = "0.1057";
    // Deeper texts are refused before any command reads them.
    int MaxJsonDepth = 32;
    // Messages one connection may have waiting behind its login check; one more closes it.
    std::size_t MaxHeldMessages = 100;
    LoginLimits Logins;
    // The gatherable items of the maps; none: no items anywhere.
    std::shared_ptr<World> Items;
    // Where player places and taken items are kept; none: they last only while the server runs.
    std::shared_ptr<WorldStore> Store;
    // The game's rules as the data files give them; none: the built-in values, under which nothing can be
    // gathered.
    std::shared_ptr<const GameRules> Rules;
    // What players hold (battle rewards); none: rewards are logged and not kept.
    std::shared_ptr<InventoryStore> Inventory;
};

// Everything the command handlers share. It lives on the server's one state thread, so nothing here is
// locked.
struct ServerState {
    AccountStore& Accounts;
    ChatHistory& Chat;
    IClientLink& Link;
    const IServerClock& Clock;
    ServerSettings Settings;
    OnlinePlayers Players;
    LoginThrottle Logins;
    RepeatedWarnings Warnings;
    // Never null once the game server has started.
    std::shared_ptr<World> Items = std::make_shared<World>();
    std::shared_ptr<WorldStore> Store;
    // Never null once the game server has started.
    std::shared_ptr<const GameRules> Rules = std::make_shared<GameRules>();
    Gathering Crafts;
    BattleRoster Battles;
    std::shared_ptr<InventoryStore> Inventory;

    template <class T> void Send(ConnectionId to, const T& record) {
        Link.Send(to, Platform::Json::ToJson(record));
    }

    // The players online and the chat lines this session may see, as a `cmd` "list" push.
    void SendList(const ClientSession& to);
    void SendListToAll();

    // The player on the connection leaves the game (the connection stays open); the others get a fresh
    // list. Nothing happens when nobody is logged in there.
    void Leave(ConnectionId connection);
    // The connection is gone; its player, if any, leaves.
    void Disconnected(ConnectionId connection);

    // Does what is due at the clock's time: items coming back, crafts ending, battle rounds running out.
    void RunDueTimers();
    // When RunDueTimers next has something to do, if ever.
    std::optional<std::chrono::system_clock::time_point> NextTimer() const;
    // Ends the crafts whose time has come: the item is taken (and comes back like any) and the player,
    // when online, gets a `cmd` "finish_craft" push.
    void FinishDueCrafts();
    // Puts back the taken items whose time has come and shows them to the players on their maps as a
    // `cmd` "spawn" push.
    void ReturnDueItems();
    void RecordTaken(int map, const WorldItem& item, std::chrono::system_clock::time_point now);
    // Takes the item nearest to (x, z) on the map, and stores that it is taken.
    std::optional<WorldItem> TakeItem(int map, float x, float z);
    // Puts the resource the world item gives (wood, ore, herbs) in the player's bag; items that give
    // none, and a server without bags, keep nothing.
    void Gathered(std::string_view login, const WorldItem& item);
    // A tree the player reports felled ("crstate" done) is taken like an item and comes back alike.
    void TreeFelled(const Account& player, std::int32_t id);
    // Stores where the player now is.
    void PlayerMoved(const Account& player);
    // Keeps the player's health, mana and spells, as its session holds them, in the stored account, over
    // the stored copy read again (another connection or `add-account` may have changed the rest).
    void StoreCondition(const Account& player);
    // The place the player was last stored at, if any.
    std::optional<SpawnPlace> StoredPlace(const std::string& login);
};

} // namespace TuvraServer
