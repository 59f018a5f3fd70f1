/*
 * Entering leaves the overlay alone on screen; leaving stops automatic walking and the player
 * before hiding it.
 */
#include "core/fsm/GameplayState.h"

namespace TuvraClient::Base::AppFSM {

void GameplayState::Enter() {
    _screen.ShowOnly({ScreenPanel::Overlay});
}

void GameplayState::Exit() {
    _appController.StopAutoMove();
    _localPlayer.Stop();
    _screen.Overlay.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
