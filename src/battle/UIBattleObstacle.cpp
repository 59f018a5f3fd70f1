/*
 * Makes a rock button sized to fit a field cell and passes its presses on as the component's own
 * event, already connected when Create returns.
 */
#include "battle/UIBattleObstacle.h"

#include "battle/FieldPiece.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace TuvraClient::Battle {

UIBattleObstacle& UIBattleObstacle::Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                           Platform::Scene::Vector2 cellSize) {
    // Taking the smaller side keeps the rock square and inside the cell: a 112 by 128 cell gives
    // 100.8.
    const Platform::Scene::Vector2 size(std::min(cellSize.x, cellSize.y) * 0.9f);
    Platform::UI::Button& button = FieldPiece::Create(parent, "Obstacle", cellSize, size, art.Rock());
    auto& obstacle = button.gameObject().AddComponent<UIBattleObstacle>();
    button.OnClick.Subscribe([&obstacle] { obstacle.Clicked.Raise(); });
    return obstacle;
}

void UIBattleObstacle::SetPosition(Platform::Scene::Vector2 position) {
    FieldPiece::SetPosition(gameObject(), position);
}

} // namespace TuvraClient::Battle
