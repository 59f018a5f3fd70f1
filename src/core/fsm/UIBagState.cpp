/*
 * Entering swaps the whole screen for the bag; leaving hides only the bag.
 */
#include "core/fsm/UIBagState.h"

namespace TuvraClient::Base::AppFSM {

void UIBagState::Enter() {
    _screen.ShowOnly({ScreenPanel::Bag});
}

void UIBagState::Exit() {
    _screen.Bag.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
