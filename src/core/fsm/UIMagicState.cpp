/*
 * Entering brings up the magic panel and spares the battle; leaving hides that one panel.
 */
#include "core/fsm/UIMagicState.h"

namespace TuvraClient::Base::AppFSM {

void UIMagicState::Enter() {
    _screen.ShowOnlyExceptBattle({ScreenPanel::Magic});
}

void UIMagicState::Exit() {
    _screen.Magic.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
