/*
 * Makes a fighter's token as a square button with a hidden frost mark, choosing name and picture
 * by side. Create leaves presses unconnected; Init sets the frost mark and forwards the button's
 * presses to Clicked.
 */
#include "battle/UIBattlePlayer.h"

#include "battle/FieldPiece.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace TuvraClient::Battle {

using Platform::Scene::Vector2;

UIBattlePlayer& UIBattlePlayer::Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                       Vector2 cellSize, bool enemy) {
    // Four fifths of the cell's smaller side: 89.6 for a 112 by 128 cell.
    const Vector2 side(std::min(cellSize.x, cellSize.y) * 0.8f);
    Platform::Scene::GameObject& object = FieldPiece::Create(parent, enemy ? "Enemy" : "Player", cellSize,
                                                             side, enemy ? art.EnemyToken() : art.OwnToken())
                                              .gameObject();
    auto& player = object.AddComponent<UIBattlePlayer>();
    player.FrozenIcon =
        &FieldPiece::Picture(object, "FrozenIcon", art.FrostMark(), side * 0.42f, side * 0.38f).gameObject();
    player.FrozenIcon->SetActive(false);
    return player;
}

// Call once per token: each call adds another subscription, so a second one would make a single
// press raise Clicked twice.
void UIBattlePlayer::Init(bool frozen) {
    if (FrozenIcon != nullptr) {
        FrozenIcon->SetActive(frozen);
    }
    if (auto* button = gameObject().GetComponent<Platform::UI::Button>()) {
        button->OnClick.Subscribe([this] { Clicked.Raise(); });
    }
}

Vector2 UIBattlePlayer::Position() const {
    return FieldPiece::Position(gameObject());
}

void UIBattlePlayer::SetPosition(Vector2 position) {
    FieldPiece::SetPosition(gameObject(), position);
}

} // namespace TuvraClient::Battle
