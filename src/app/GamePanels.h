#pragma once

#include "core/fsm/IPanel.h"
#include "core/fsm/PanelRow.h"
#include "core/fsm/PanelTable.h"

#include <functional>
#include <span>
#include <string_view>

namespace TuvraClient::UI {
class UIInstaller;
}
namespace TuvraClient::WorldSpaceBattle {
class WorldSpaceBattleVisualizer;
}

namespace TuvraClient::Base {

// One panel of the game screens: its name, how it is made and found, and its row of the state table.
struct GamePanel {
    // Drawn under the panels: made before every other panel, as what is made later lies above.
    enum class Layer { Panel, Backdrop };

    std::string_view Name;
    // Registers how the panel is made; null for a panel the UI installer registers itself.
    void (*Bind)(UI::UIInstaller& installer, std::string_view name);
    AppFSM::IPanel& (*Resolve)(UI::UIInstaller& installer);
    AppFSM::PanelRow Row;
    Layer Drawn = Layer::Panel;
};

// Which battle field view the battle state shows, as the launcher's choice says.
struct BattleFieldChoice {
    // The launcher's BattleType: 1 the field in the world, anything else the flat field.
    int BattleType = 0;
    // Makes the field in the world; without it the flat field is bound whatever the choice.
    std::function<WorldSpaceBattle::WorldSpaceBattleVisualizer&()> MakeWorldField;
};

// The name the battle field view is bound under (as Battle::IBattleVisualizer) and its row's name.
inline constexpr std::string_view BattleFieldViewName = "BattleFieldView";

// Every panel the application states switch, in the order the states switch them. Adding a panel is
// one entry here.
std::span<const GamePanel> GamePanels();

// Registers with `installer` how each game panel is made, from its Create on the panel canvas the first
// time something resolves it, and binds the battle field view `field` chooses: the flat field
// (UIBattleVisualizer, always bound) or the field in the world (WorldSpaceBattleVisualizer, bound for
// BattleType 1). Once only, before anything resolves them; binding twice throws PanelBindingError.
void BindGamePanels(UI::UIInstaller& installer, const BattleFieldChoice& field = {});

// Makes every game panel (backdrops first) and returns the state table over them, rows in the order
// of GamePanels.
AppFSM::PanelTable MakePanelTable(UI::UIInstaller& installer);

} // namespace TuvraClient::Base
