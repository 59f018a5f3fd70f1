#pragma once

#include "characters/ILocalPlayer.h"
#include "core/IAutoMoveControl.h"
#include "core/fsm/PanelState.h"

namespace TuvraClient::Base::AppFSM {

// Walking the world with the overlay up. Leaving it for any other screen stops the player and the
// controller's automatic walking, so nothing moves on behind a panel or a dialog.
class GameplayState final : public PanelState {
public:
    GameplayState(const PanelTable& panels, IAutoMoveControl& appController,
                  Gameplay::ILocalPlayer& localPlayer)
        : PanelState(StateId::Gameplay, panels), _appController(appController), _localPlayer(localPlayer) {}

    void Exit() override {
        _appController.StopAutoMove();
        _localPlayer.Stop();
        PanelState::Exit();
    }

private:
    IAutoMoveControl& _appController;
    Gameplay::ILocalPlayer& _localPlayer;
};

} // namespace TuvraClient::Base::AppFSM
