/*
 * Tells a battle's players what has happened and closes the battle once it is over. FinishRound
 * resolves a round and hands it to SendBattleChange, which pushes an update or, at the end, pushes
 * the final state, gives the reward and removes the battle, in that order. A caller must not touch
 * the battle after that unless it knows the fight goes on.
 */
#include "server/game/BattleMessages.h"

#include "platform/common/Log.h"
#include "server/battle/BattleStateView.h"

#include <string>

namespace TuvraServer {

namespace {

// Each winning player who is not Out gets the full Count, not a share: with Count 3 and two such
// winners, both get 3. Without a winning side nobody gets anything.
void Reward(ServerState& server, const Battle& battle) {
    const std::optional<int> winners = battle.WinningSide();
    const BattleReward& reward = server.Rules->Battle.Reward;
    if (!winners || reward.Count <= 0) {
        return;
    }
    for (const BattleFighter& fighter : battle.Fighters()) {
        if (fighter.Out || fighter.Side != *winners || fighter.IsServerPlayed()) {
            continue;
        }
        const std::string what =
            std::to_string(reward.Count) + " " + reward.Resource + " for " + fighter.Login;
        if (!server.Inventory) {
            Platform::Log::Warning("battle " + battle.Id() + ": no inventory; the reward of " + what +
                                   " is not kept");
            continue;
        }
        // Caught for each fighter, so one failed store neither costs the other winners their
        // reward nor keeps the battle from being ended.
        try {
            server.Inventory->AddResource(fighter.Login, reward.Resource, reward.Count);
            Platform::Log::Info("battle " + battle.Id() + ": reward of " + what);
        } catch (const StoreError& error) {
            Platform::Log::Error("store: the reward of " + what + " not stored: " + error.what());
        }
    }
}

} // namespace

void SendBattleState(ServerState& server, const Battle& battle, std::string_view cmd) {
    const auto now = server.Clock.Now();
    for (const BattleFighter& fighter : battle.Fighters()) {
        if (fighter.IsServerPlayed()) {
            continue;
        }
        if (const ClientSession* session = server.Players.FindByUid(fighter.Id)) {
            auto state = BattleStateView::For(battle, fighter.Id, now);
            state.cmd = std::string(cmd);
            server.Send(session->Connection, state);
        }
    }
}

void SendBattleChange(ServerState& server, Battle& battle) {
    if (!battle.IsOver()) {
        SendBattleState(server, battle, "battle_update");
        return;
    }
    SendBattleState(server, battle, "battle_end");
    Reward(server, battle);
    const std::string id = battle.Id(); // the battle goes with End
    Platform::Log::Info("battle " + id + ": over after round " + std::to_string(battle.Round()));
    server.Battles.End(id);
}

void FinishRound(ServerState& server, Battle& battle) {
    // The callback tells the battle whether a fighter's player is online at this moment.
    battle.ResolveRound(server.Clock.Now(), [&server](const BattleFighter& fighter) {
        return server.Players.FindByUid(fighter.Id) != nullptr;
    });
    SendBattleChange(server, battle);
}

void FinishDueRounds(ServerState& server) {
    // Works from ids and looks each one up again, because finishing a round can remove its battle.
    for (const std::string& id : server.Battles.Due(server.Clock.Now())) {
        if (Battle* battle = server.Battles.Find(id)) {
            FinishRound(server, *battle);
        }
    }
}

} // namespace TuvraServer
