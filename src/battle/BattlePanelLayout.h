#pragma once

namespace Platform::Scene {
class GameObject;
}

namespace TuvraClient::Battle {

class BattlePanel;

// The controls of the battle screen around the field: the round line on top, the two fighters' boxes
// at the sides, the log and the action buttons below, and the pop-ups over everything.
class BattlePanelLayout {
public:
    static void Build(Platform::Scene::GameObject& root, BattlePanel& panel);
};

} // namespace TuvraClient::Battle
