#pragma once

#include "battle/IBattleVisualizer.h"
#include "core/fsm/ScreenPanels.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// Every panel and view the states switch, gathered once by the composition so that all states can be
// made from it in one place (AppStates).
struct PanelSet {
    UI::IPanel& Chat;
    UI::IPanel& Map;
    UI::IPanel& Overlay;
    UI::IPanel& Login;
    UI::IPanel& Bag;
    UI::IPanel& Magic;
    UI::IPanel& Abils;
    UI::IPanel& BattlePanel;
    Battle::IBattleVisualizer& BattleField;
    UI::IPanel& Container;
    UI::IPanel& Quest;
    UI::IPanel& ScanProgress;
    UI::IPanel& CraftProgress;

    ScreenPanels Screen() const {
        return {Chat, Map, Overlay, Login, Bag, Magic, Abils, BattlePanel, BattleField, Container};
    }
};

} // namespace TuvraClient::Base::AppFSM
