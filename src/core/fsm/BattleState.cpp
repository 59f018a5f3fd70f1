/*
 * Entering shows the battle panel and field and hides the other eight screen panels; leaving hides
 * just those two.
 */
#include "core/fsm/BattleState.h"

namespace TuvraClient::Base::AppFSM {

void BattleState::Enter() {
    _screen.ShowOnly({ScreenPanel::BattlePanel, ScreenPanel::BattleField});
}

void BattleState::Exit() {
    _screen.BattlePanel.Show(false);
    _screen.BattleField.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
