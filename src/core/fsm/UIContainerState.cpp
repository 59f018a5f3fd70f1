/*
 * Entering swaps the whole screen for the container panel; leaving hides only that panel.
 */
#include "core/fsm/UIContainerState.h"

namespace TuvraClient::Base::AppFSM {

void UIContainerState::Enter() {
    _screen.ShowOnly({ScreenPanel::Container});
}

void UIContainerState::Exit() {
    _screen.Container.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
