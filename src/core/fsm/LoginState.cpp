/*
 * Entering shows login alone and hides three panels that ShowOnly does not cover; leaving hides
 * just login.
 */
#include "core/fsm/LoginState.h"

namespace TuvraClient::Base::AppFSM {

void LoginState::Enter() {
    _screen.ShowOnly({ScreenPanel::Login});
    _quest.Show(false);
    _scanProgress.Show(false);
    _craftProgress.Show(false);
}

void LoginState::Exit() {
    _screen.Login.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
