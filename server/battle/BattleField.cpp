#include "server/battle/BattleField.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace TuvraServer {

BattleField::BattleField(int width, int height, std::vector<BattleObstacle> obstacles)
    : _width(width), _height(height), _obstacles(std::move(obstacles)) {}

bool BattleField::Contains(BattleCell cell) const {
    return cell.X >= 0 && cell.Y >= 0 && cell.X < _width && cell.Y < _height;
}

bool BattleField::IsOpen(BattleCell cell) const {
    return Contains(cell) &&
           std::none_of(_obstacles.begin(), _obstacles.end(),
                        [cell](const BattleObstacle& obstacle) { return obstacle.At == cell; });
}

std::array<BattleCell, 6> BattleField::Neighbours(BattleCell cell) {
    // An odd row lies half a cell to the right, so its diagonal neighbours are one column further right.
    const int shift = (cell.Y & 1) != 0 ? 1 : 0;
    const int x = cell.X;
    const int y = cell.Y;
    return {BattleCell{x - 1, y},
            BattleCell{x + 1, y},
            BattleCell{x - 1 + shift, y - 1},
            BattleCell{x + shift, y - 1},
            BattleCell{x - 1 + shift, y + 1},
            BattleCell{x + shift, y + 1}};
}

bool BattleField::AreNeighbours(BattleCell a, BattleCell b) {
    const std::array<BattleCell, 6> around = Neighbours(a);
    return std::find(around.begin(), around.end(), b) != around.end();
}

int BattleField::Distance(BattleCell a, BattleCell b) {
    // Through cube coordinates: q counts columns as if the rows were not shifted.
    const auto q = [](BattleCell cell) { return cell.X - (cell.Y - (cell.Y & 1)) / 2; };
    const int dq = q(a) - q(b);
    const int dr = a.Y - b.Y;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

} // namespace TuvraServer
