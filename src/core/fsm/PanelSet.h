#pragma once

#include "core/fsm/ScreenPanels.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// Every panel and view the states switch, gathered once by the composition so that all states can be
// made from it in one place (AppStates).
struct PanelSet {
    // The ten most states switch together, in the order of the state tables.
    ScreenPanels Screen;
    UI::IPanel& Quest;
    UI::IPanel& ScanProgress;
    UI::IPanel& CraftProgress;
};

} // namespace TuvraClient::Base::AppFSM
