#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// A quest dialogue: the quest panel alone.
class UIQuestState final : public IAppState {
public:
    UIQuestState(const ScreenPanels& screen, UI::IPanel& quest) : _screen(screen), _quest(quest) {}

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
    UI::IPanel& _quest;
};

} // namespace TuvraClient::Base::AppFSM
