#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// The chat screen. It leaves the battle panel and field alone.
class UIChatState final : public IAppState {
public:
    explicit UIChatState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
