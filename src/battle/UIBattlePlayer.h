#pragma once

#include "battle/FieldArt.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::Battle {

// A fighter's token on the flat field: a disc in its side's colour with a figure, and a frost mark
// shown while the fighter is frozen.
class UIBattlePlayer : public Platform::Scene::Component {
public:
    // A token "Player" (own side) or "Enemy" as large as a cell of `cellSize`, under `parent`.
    static UIBattlePlayer& Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                  Platform::Scene::Vector2 cellSize, bool enemy);

    Platform::Event<> Clicked;
    Platform::Scene::GameObject* FrozenIcon = nullptr;

    // Shows the frost mark when `frozen` and makes a press of the token raise Clicked.
    void Init(bool frozen);
    Platform::Scene::Vector2 Position() const;
    void SetPosition(Platform::Scene::Vector2 position);

    std::string TypeName() const override { return "UIBattlePlayer"; }
};

} // namespace TuvraClient::Battle
