#pragma once

#include "server/battle/BattleField.h"
#include "server/battle/TurnChoice.h"

#include <functional>
#include <optional>
#include <random>

namespace TuvraServer {

// How the server plays its own fighter: a turn drawn at random within the limits, and a step toward
// its enemy.
class RobberTactics {
public:
    // Either one hit and two blocks or two hits, on parts drawn from `random`.
    static TurnChoice ChooseTurn(std::mt19937& random);
    // The first step of a shortest way from `from` to a cell next to `target` over open cells nobody
    // stands on; nothing when the fighter already stands next to it or no way leads there.
    static std::optional<BattleCell> StepToward(const BattleField& field, BattleCell from, BattleCell target,
                                                const std::function<bool(BattleCell)>& isTaken);
};

} // namespace TuvraServer
