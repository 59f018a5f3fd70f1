/*
 * Both public calls feed one switch that tells the panels in a fixed order, whatever the order of
 * the names in the list. An empty list hides every panel told.
 */
#include "core/fsm/ScreenPanels.h"

#include <algorithm>

namespace TuvraClient::Base::AppFSM {

void ScreenPanels::ShowOnly(std::initializer_list<ScreenPanel> shown) const {
    Switch(shown, true);
}

void ScreenPanels::ShowOnlyExceptBattle(std::initializer_list<ScreenPanel> shown) const {
    Switch(shown, false);
}

void ScreenPanels::Switch(std::initializer_list<ScreenPanel> shown, bool includeBattle) const {
    // The capture copies only a view of the caller's list, so this lambda must not outlive the
    // call.
    auto isShown = [shown](ScreenPanel panel) {
        return std::find(shown.begin(), shown.end(), panel) != shown.end();
    };
    Chat.Show(isShown(ScreenPanel::Chat));
    Map.Show(isShown(ScreenPanel::Map));
    Overlay.Show(isShown(ScreenPanel::Overlay));
    Login.Show(isShown(ScreenPanel::Login));
    Bag.Show(isShown(ScreenPanel::Bag));
    Magic.Show(isShown(ScreenPanel::Magic));
    Abils.Show(isShown(ScreenPanel::Abils));
    // Skipped rather than told false: without this flag a battle already up stays up, and naming
    // BattlePanel in the list has no effect.
    if (includeBattle) {
        BattlePanel.Show(isShown(ScreenPanel::BattlePanel));
        BattleField.Show(isShown(ScreenPanel::BattleField));
    }
    Container.Show(isShown(ScreenPanel::Container));
}

} // namespace TuvraClient::Base::AppFSM
