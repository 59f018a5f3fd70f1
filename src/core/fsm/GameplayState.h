#pragma once

#include "characters/ILocalPlayer.h"
#include "core/IAutoMoveControl.h"
#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// Walking the world with the overlay up. Leaving it for any other screen stops the player and the
// controller's automatic walking, so nothing moves on behind a panel or a dialog.
class GameplayState final : public IAppState {
public:
    GameplayState(const ScreenPanels& screen, IAutoMoveControl& appController,
                  Gameplay::ILocalPlayer& localPlayer)
        : _screen(screen), _appController(appController), _localPlayer(localPlayer) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
    IAutoMoveControl& _appController;
    Gameplay::ILocalPlayer& _localPlayer;
};

} // namespace TuvraClient::Base::AppFSM
