#pragma once

#include "battle/FieldArt.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::Battle {

// An obstacle on the flat field, drawn as a rock; a press on it raises Clicked from the start.
class UIBattleObstacle : public Platform::Scene::Component {
public:
    static UIBattleObstacle& Create(Platform::Scene::GameObject& parent, const FieldArt& art,
                                    Platform::Scene::Vector2 cellSize);

    Platform::Event<> Clicked;

    void SetPosition(Platform::Scene::Vector2 position);

    std::string TypeName() const override { return "UIBattleObstacle"; }
};

} // namespace TuvraClient::Battle
