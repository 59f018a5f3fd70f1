/*
 * Keeps the running battles in two maps that have to change together: one owns each battle under
 * its id, the other leads from a player's id to the id of the battle. Start fills both and End
 * clears both, while a lookup by player goes through the second map into the first. Due and
 * NextDue only read when each round ends.
 */
#include "server/battle/BattleRoster.h"

#include <algorithm>

namespace TuvraServer {

Battle& BattleRoster::Start(int type, const BattleRules& rules, std::vector<BattleFighter> fighters,
                            std::chrono::system_clock::time_point now) {
    ++_started;
    const std::string id = "b" + std::to_string(_started);
    for (const BattleFighter& fighter : fighters) {
        // Server-played fighters stay out of the index: the robber has the same id in every
        // battle, so the entries would overwrite each other.
        if (!fighter.IsServerPlayed()) {
            _fighterBattles[fighter.Id] = id;
        }
    }
    // The battle number seeds the server's own fighters: each battle plays out alike when run again.
    auto battle = std::make_unique<Battle>(id, type, rules, std::move(fighters), now, _started);
    // Taken before the pointer is moved into the map. The battle itself stays where it is on the
    // heap, so the reference holds until End erases it.
    Battle& started = *battle;
    _battles.emplace(id, std::move(battle));
    return started;
}

void BattleRoster::End(std::string_view id) {
    const auto found = _battles.find(id);
    if (found == _battles.end()) {
        return;
    }
    // The index is cleared first, because the fighter list belongs to the battle that the erase
    // below destroys.
    for (const BattleFighter& fighter : found->second->Fighters()) {
        if (!fighter.IsServerPlayed()) {
            _fighterBattles.erase(fighter.Id);
        }
    }
    _battles.erase(found);
}

Battle* BattleRoster::Find(std::string_view id) {
    const auto found = _battles.find(id);
    return found == _battles.end() ? nullptr : found->second.get();
}

Battle* BattleRoster::FindByPlayer(std::string_view uid) {
    const auto found = _fighterBattles.find(uid);
    return found == _fighterBattles.end() ? nullptr : Find(found->second);
}

std::optional<std::string> BattleRoster::BattleOf(std::string_view uid) const {
    const auto found = _fighterBattles.find(uid);
    return found == _fighterBattles.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Returns copies of the ids, so the caller can end battles while going through the list.
std::vector<std::string> BattleRoster::Due(std::chrono::system_clock::time_point now) const {
    std::vector<std::string> due;
    for (const auto& [id, battle] : _battles) {
        // A round that ends exactly at `now` counts, so asking at the time NextDue gave finds that
        // battle.
        if (battle->RoundEndsAt() <= now) {
            due.push_back(id);
        }
    }
    return due;
}

std::optional<std::chrono::system_clock::time_point> BattleRoster::NextDue() const {
    std::optional<std::chrono::system_clock::time_point> next;
    for (const auto& [id, battle] : _battles) {
        if (!next || battle->RoundEndsAt() < *next) {
            next = battle->RoundEndsAt();
        }
    }
    return next;
}

} // namespace TuvraServer
