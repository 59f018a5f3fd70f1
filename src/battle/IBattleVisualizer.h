#pragma once

#include "core/fsm/IPanel.h"

namespace TuvraClient::Battle {

// A view of the battle field. The states show and hide it like a panel (the battle state on entry and
// exit); the view gets the battle itself from the battle controller's events, not through this interface.
class IBattleVisualizer : public Base::AppFSM::IPanel {};

} // namespace TuvraClient::Battle
