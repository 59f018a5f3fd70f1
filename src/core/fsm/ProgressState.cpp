/*
 * Entering swaps the overlay for the scan progress panel; leaving does not bring the overlay back.
 */
#include "core/fsm/ProgressState.h"

namespace TuvraClient::Base::AppFSM {

void ProgressState::Enter() {
    _overlay.Show(false);
    _scanProgress.Show(true);
}

void ProgressState::Exit() {
    _scanProgress.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
