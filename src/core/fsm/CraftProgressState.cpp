/*
 * Entering shows the overlay and the craft progress panel; leaving hides only the latter, so the
 * overlay stays up.
 */
#include "core/fsm/CraftProgressState.h"

namespace TuvraClient::Base::AppFSM {

void CraftProgressState::Enter() {
    _overlay.Show(true);
    _craftProgress.Show(true);
}

void CraftProgressState::Exit() {
    _craftProgress.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
