/*
 * Decides what the robber does: ChooseTurn draws hits and blocks, StepToward finds the next cell
 * on the way to the enemy. No state is kept here; the randomness comes from the caller's
 * generator, so the order of the draws is part of how a seeded battle plays out.
 */
#include "server/battle/RobberTactics.h"

#include "server/battle/BattleRules.h"

#include <deque>
#include <vector>

namespace TuvraServer {

namespace {

int DrawPart(std::mt19937& random) {
    return std::uniform_int_distribution<int>(1, BattleRules::BodyParts)(random);
}

// Two different parts.
std::pair<int, int> DrawTwoParts(std::mt19937& random) {
    const int first = DrawPart(random);
    // An offset of 1 to 4 never comes back round to the first part. With first 4 and offset 3, (4
    // - 1 + 3) % 5 + 1 gives 2.
    const int offset = std::uniform_int_distribution<int>(1, BattleRules::BodyParts - 1)(random);
    return {first, (first - 1 + offset) % BattleRules::BodyParts + 1};
}

} // namespace

TurnChoice RobberTactics::ChooseTurn(std::mt19937& random) {
    TurnChoice turn;
    const bool defends = std::bernoulli_distribution(0.5)(random);
    if (defends) {
        // One hit with hand 1 and two blocks with hand 0 is the most TurnChoice::WithinLimits
        // allows beside a hit.
        turn.Hits.push_back(PartChoice{1, DrawPart(random)});
        const auto [first, second] = DrawTwoParts(random);
        turn.Blocks = {PartChoice{0, first}, PartChoice{0, second}};
    } else {
        const auto [first, second] = DrawTwoParts(random);
        turn.Hits = {PartChoice{0, first}, PartChoice{1, second}};
    }
    return turn;
}

std::optional<BattleCell> RobberTactics::StepToward(const BattleField& field, BattleCell from,
                                                    BattleCell target,
                                                    const std::function<bool(BattleCell)>& isTaken) {
    if (BattleField::AreNeighbours(from, target)) {
        return std::nullopt;
    }
    // Steps from each cell to the target, walking round obstacles and fighters, counted outward from it.
    const auto index = [&field](BattleCell cell) {
        // Cells are numbered row by row: on a field 7 wide, (3, 2) is 2 * 7 + 3 = 17. The number
        // is only valid for a cell on the field.
        return static_cast<std::size_t>(cell.Y * field.Width() + cell.X);
    };
    // -1 marks a cell the search has not reached.
    std::vector<int> steps(static_cast<std::size_t>(field.Width() * field.Height()), -1);
    std::deque<BattleCell> open{target};
    if (field.Contains(target)) {
        steps[index(target)] = 0;
    }
    while (!open.empty()) {
        const BattleCell cell = open.front();
        open.pop_front();
        for (const BattleCell next : BattleField::Neighbours(cell)) {
            // IsOpen comes first because it keeps the index on the field. `from` is let through
            // even when taken, as the fighter itself stands there and the search could otherwise
            // never reach it. Cells leave the queue in the order they entered, so the first count
            // a cell gets is its shortest.
            if (field.IsOpen(next) && steps[index(next)] < 0 && (next == from || !isTaken(next))) {
                steps[index(next)] = steps[index(cell)] + 1;
                open.push_back(next);
            }
        }
    }
    if (!field.Contains(from) || steps[index(from)] < 0) {
        return std::nullopt;
    }
    for (const BattleCell cell : BattleField::Neighbours(from)) {
        // A fighter 3 steps away moves to a free cell 2 steps away. Among equals the first in the
        // order of Neighbours wins, so the choice is repeatable.
        if (field.IsOpen(cell) && !isTaken(cell) && steps[index(cell)] == steps[index(from)] - 1) {
            return cell;
        }
    }
    return std::nullopt;
}

} // namespace TuvraServer
