#pragma once

#include "network/IntPoint.h"
#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"

#include <functional>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The magic screen: the player's spells in three tabs (magic, battle magic, the magic book), one row
// per spell with its cast button.
class MagicPanel : public Components::PanelComponent {
public:
    // Builds the panel "MagicPanel", hidden, under `parent`: the tabs and "CloseButton" by their field
    // names and the row list "ContentScroll/Content".
    static MagicPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* Content = nullptr;
    Platform::UI::Button* CloseButton = nullptr;
    Platform::UI::Button* MagicButton = nullptr;
    Platform::UI::Button* BattleMagicButton = nullptr;
    Platform::UI::Button* MagicBookButton = nullptr;

    // A spell cast in battle that waits for its target offers the callback that casts it.
    using CellCallback = std::function<void(Network::IntPoint)>;
    using EnemyCallback = std::function<void(const std::string&)>;
    using TacticCallback = std::function<void(int)>;

    // A spell aimed at a cell of the battle field.
    Platform::Event<CellCallback> SelectCellToCast;
    // A spell aimed at another fighter, by id.
    Platform::Event<EnemyCallback> SelectEnemyToCast;
    // A tactic spell: the callback takes the tactic 0 .. 3.
    Platform::Event<TacticCallback> SelectTactic;
    // A spell that lifts the turn's hit limit, block limit or both.
    Platform::Event<bool, bool> TurnConfigCast;

    std::string TypeName() const override { return "MagicPanel"; }
};

} // namespace TuvraClient::UI
