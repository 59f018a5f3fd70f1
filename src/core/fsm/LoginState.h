#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// The login panel alone. It is the first state entered, so it also hides the quest and progress
// panels, which the other screen states leave alone.
class LoginState final : public IAppState {
public:
    LoginState(const ScreenPanels& screen, UI::IPanel& quest, UI::IPanel& scanProgress,
               UI::IPanel& craftProgress)
        : _screen(screen), _quest(quest), _scanProgress(scanProgress), _craftProgress(craftProgress) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
    UI::IPanel& _quest;
    UI::IPanel& _scanProgress;
    UI::IPanel& _craftProgress;
};

} // namespace TuvraClient::Base::AppFSM
