/*
 * Entering swaps the whole screen for the map; leaving hides only the map.
 */
#include "core/fsm/UIMapState.h"

namespace TuvraClient::Base::AppFSM {

void UIMapState::Enter() {
    _screen.ShowOnly({ScreenPanel::Map});
}

void UIMapState::Exit() {
    _screen.Map.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
