#pragma once

#include "core/fsm/IPanel.h"
#include "core/fsm/PanelRow.h"
#include "core/fsm/PanelTable.h"

#include <span>
#include <string_view>

namespace TuvraClient::UI {
class UIInstaller;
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

// Every panel the application states switch, in the order the states switch them. Adding a panel is
// one entry here.
std::span<const GamePanel> GamePanels();

// Registers with `installer` how each game panel is made, from its Create on the panel canvas the first
// time something resolves it. Once only, before anything resolves them; binding twice throws
// PanelBindingError.
void BindGamePanels(UI::UIInstaller& installer);

// Makes every game panel (backdrops first) and returns the state table over them, rows in the order
// of GamePanels.
AppFSM::PanelTable MakePanelTable(UI::UIInstaller& installer);

} // namespace TuvraClient::Base
