#include "core/fsm/UIQuestState.h"

namespace TuvraClient::Base::AppFSM {

void UIQuestState::Enter() {
    // The quest panel is held apart from the screen panels, so none of those is asked for.
    _screen.ShowOnly({});
    _quest.Show(true);
}

void UIQuestState::Exit() {
    _quest.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
