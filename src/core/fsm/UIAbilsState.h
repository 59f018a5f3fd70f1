#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// The abilities panel. It leaves the battle panel and field alone.
class UIAbilsState final : public IAppState {
public:
    explicit UIAbilsState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
