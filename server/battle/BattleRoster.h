#pragma once

#include "server/battle/Battle.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// The battles under way, by id and by the players fighting in them. A player is in at most one battle.
class BattleRoster {
public:
    // Makes a battle of the fighters, side 0 first, under a new id ("b1", "b2", ...).
    Battle& Start(int type, const BattleRules& rules, std::vector<BattleFighter> fighters,
                  std::chrono::system_clock::time_point now);
    void End(std::string_view id);

    Battle* Find(std::string_view id);
    // The battle the player (a uid) fights in, out or not, until it ends.
    Battle* FindByPlayer(std::string_view uid);
    // The id of that battle.
    std::optional<std::string> BattleOf(std::string_view uid) const;

    // The ids of the battles whose round time is up.
    std::vector<std::string> Due(std::chrono::system_clock::time_point now) const;
    std::optional<std::chrono::system_clock::time_point> NextDue() const;

private:
    std::map<std::string, std::unique_ptr<Battle>, std::less<>> _battles;
    std::map<std::string, std::string, std::less<>> _fighterBattles;
    std::uint32_t _started = 0;
};

} // namespace TuvraServer
