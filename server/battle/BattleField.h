#pragma once

#include "server/battle/BattleRules.h"

#include <array>
#include <vector>

namespace TuvraServer {

// The ground of a battle: its size and the cells obstacles take. Rows are laid like the client draws
// them, odd rows shifted right by half a cell, so a cell has six neighbours.
class BattleField {
public:
    BattleField(int width, int height, std::vector<BattleObstacle> obstacles);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<BattleObstacle>& Obstacles() const { return _obstacles; }

    bool Contains(BattleCell cell) const;
    // On the field and not under an obstacle.
    bool IsOpen(BattleCell cell) const;

    static std::array<BattleCell, 6> Neighbours(BattleCell cell);
    static bool AreNeighbours(BattleCell a, BattleCell b);
    // Steps between the cells on an empty field.
    static int Distance(BattleCell a, BattleCell b);

private:
    int _width;
    int _height;
    std::vector<BattleObstacle> _obstacles;
};

} // namespace TuvraServer
