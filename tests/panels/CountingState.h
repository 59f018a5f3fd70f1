#pragma once

#include "core/fsm/IAppState.h"

namespace PanelTests {

// An application state that only counts how often it was entered.
class CountingState final : public TuvraClient::Base::AppFSM::IAppState {
public:
    void Enter() override { ++Entered; }
    void Exit() override {}
    int Entered = 0;
};

} // namespace PanelTests
