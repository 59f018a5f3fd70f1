#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// A battle: the battle panel over the battle field.
class BattleState final : public IAppState {
public:
    explicit BattleState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
