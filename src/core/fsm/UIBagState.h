#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// The bag. Opened from a battle it hides the battle screen; going back to the battle state shows it again.
class UIBagState final : public IAppState {
public:
    explicit UIBagState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
