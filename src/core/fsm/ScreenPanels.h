#pragma once

#include "battle/IBattleVisualizer.h"
#include "panels/IPanel.h"

#include <initializer_list>

namespace TuvraClient::Base::AppFSM {

// Names the panels of ScreenPanels, for saying which of them a state shows.
enum class ScreenPanel { Chat, Map, Overlay, Login, Bag, Magic, Abils, BattlePanel, BattleField, Container };

// The ten panels that nearly every state switches together: entering one of those states shows its
// own panels and hides the rest, so at most one screen's panels are up at a time.
struct ScreenPanels {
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

    // Shows the panels named and hides all others of the ten; each panel is told exactly once.
    void ShowOnly(std::initializer_list<ScreenPanel> shown) const;

    // As ShowOnly, but the battle panel and field are not touched: showing them is the battle
    // state's business, and hiding them its Exit's.
    void ShowOnlyExceptBattle(std::initializer_list<ScreenPanel> shown) const;

private:
    void Switch(std::initializer_list<ScreenPanel> shown, bool includeBattle) const;
};

} // namespace TuvraClient::Base::AppFSM
