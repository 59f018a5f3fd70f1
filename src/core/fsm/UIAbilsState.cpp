/*
 * Entering brings up the abilities panel and spares the battle; leaving hides that one panel.
 */
#include "core/fsm/UIAbilsState.h"

namespace TuvraClient::Base::AppFSM {

void UIAbilsState::Enter() {
    _screen.ShowOnlyExceptBattle({ScreenPanel::Abils});
}

void UIAbilsState::Exit() {
    _screen.Abils.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
