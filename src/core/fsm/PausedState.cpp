/*
 * Entering hides all ten screen panels; leaving runs OnResume if set, since calling an empty
 * std::function throws.
 */
#include "core/fsm/PausedState.h"

namespace TuvraClient::Base::AppFSM {

void PausedState::Enter() {
    _screen.ShowOnly({});
}

void PausedState::Exit() {
    if (OnResume) {
        OnResume();
    }
}

} // namespace TuvraClient::Base::AppFSM
