#pragma once

#include "core/fsm/IAppState.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// A scan in progress: its progress panel replaces the overlay; whatever else is up stays up.
class ProgressState final : public IAppState {
public:
    ProgressState(UI::IPanel& overlay, UI::IPanel& scanProgress)
        : _overlay(overlay), _scanProgress(scanProgress) {}

    void Enter() override;
    void Exit() override;

private:
    UI::IPanel& _overlay;
    UI::IPanel& _scanProgress;
};

} // namespace TuvraClient::Base::AppFSM
