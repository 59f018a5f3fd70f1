#pragma once

#include "characters/ILocalPlayer.h"
#include "core/IAutoMoveControl.h"
#include "core/fsm/GameplayState.h"
#include "core/fsm/PanelState.h"
#include "core/fsm/PanelTable.h"
#include "core/fsm/PausedState.h"

#include <string>

namespace TuvraClient::Base::AppFSM {

// The one instance of every state, all switching the panels of one table. States are told apart by
// address, so the set is neither copied nor moved; the table and its panels must outlive it.
struct AppStates {
    AppStates(const PanelTable& panels, IAutoMoveControl& appController,
              TuvraClient::Gameplay::ILocalPlayer& localPlayer);
    AppStates(const AppStates&) = delete;
    AppStates& operator=(const AppStates&) = delete;

    // The class name of one of these states ("GameplayState"); empty for none or a state not of this set.
    std::string NameOf(const IAppState* state) const;

    PanelState Login;
    GameplayState Gameplay;
    PanelState Chat;
    PanelState Map;
    PanelState Bag;
    PanelState Magic;
    PanelState Abils;
    PanelState Container;
    PanelState Quest;
    PanelState Battle;
    PausedState Paused;
    PanelState ConnectionError;
    PanelState Progress;
    PanelState CraftProgress;
};

} // namespace TuvraClient::Base::AppFSM
