#include "core/fsm/ConnectionErrorState.h"

namespace TuvraClient::Base::AppFSM {

void ConnectionErrorState::Enter() {
    _screen.ShowOnly({});
}

// Entering hid everything and the connection-lost dialog is not a panel of this state: nothing to undo.
void ConnectionErrorState::Exit() {}

} // namespace TuvraClient::Base::AppFSM
