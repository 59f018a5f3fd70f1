#pragma once

#include "characters/ILocalPlayer.h"
#include "core/IAutoMoveControl.h"
#include "core/fsm/BattleState.h"
#include "core/fsm/ConnectionErrorState.h"
#include "core/fsm/CraftProgressState.h"
#include "core/fsm/GameplayState.h"
#include "core/fsm/LoginState.h"
#include "core/fsm/PanelSet.h"
#include "core/fsm/PausedState.h"
#include "core/fsm/ProgressState.h"
#include "core/fsm/UIAbilsState.h"
#include "core/fsm/UIBagState.h"
#include "core/fsm/UIChatState.h"
#include "core/fsm/UIContainerState.h"
#include "core/fsm/UIMagicState.h"
#include "core/fsm/UIMapState.h"
#include "core/fsm/UIQuestState.h"

#include <string>

namespace TuvraClient::Base::AppFSM {

// The one instance of every state, made from the composition's panels in one place. States are told
// apart by address, so the set is neither copied nor moved; the panels must outlive it.
struct AppStates {
    AppStates(const PanelSet& panels, IAutoMoveControl& appController,
              TuvraClient::Gameplay::ILocalPlayer& localPlayer);
    AppStates(const AppStates&) = delete;
    AppStates& operator=(const AppStates&) = delete;

    // The class name of one of these states ("GameplayState"); empty for none or a state not of this set.
    std::string NameOf(const IAppState* state) const;

    LoginState Login;
    GameplayState Gameplay;
    UIChatState Chat;
    UIMapState Map;
    UIBagState Bag;
    UIMagicState Magic;
    UIAbilsState Abils;
    UIContainerState Container;
    UIQuestState Quest;
    BattleState Battle;
    PausedState Paused;
    ConnectionErrorState ConnectionError;
    ProgressState Progress;
    CraftProgressState CraftProgress;
};

} // namespace TuvraClient::Base::AppFSM
