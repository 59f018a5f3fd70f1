/*
 * Pairs an entry and an exit action for the map, both working through the state's own copy of the
 * panel set.
 */
#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

namespace TuvraClient::Base::AppFSM {

// The world map panel.
class UIMapState final : public IAppState {
public:
    explicit UIMapState(const ScreenPanels& screen) : _screen(screen) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
