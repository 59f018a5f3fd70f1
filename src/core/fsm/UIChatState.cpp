/*
 * Entering brings up the chat panel and spares the battle; leaving hides that one panel.
 */
#include "core/fsm/UIChatState.h"

namespace TuvraClient::Base::AppFSM {

void UIChatState::Enter() {
    _screen.ShowOnlyExceptBattle({ScreenPanel::Chat});
}

void UIChatState::Exit() {
    _screen.Chat.Show(false);
}

} // namespace TuvraClient::Base::AppFSM
