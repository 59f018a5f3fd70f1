#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// The contents of an opened chest.
class UIContainerState final : public IAppState {
public:
    explicit UIContainerState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
