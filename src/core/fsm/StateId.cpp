/*
 * Maps a state id to a fixed class name, which AppStates::NameOf copies into a string. The views
 * refer to string literals, so they stay valid for the whole run.
 */
#include "core/fsm/StateId.h"

namespace TuvraClient::Base::AppFSM {

std::string_view StateClassName(StateId state) {
    switch (state) {
    case StateId::Login:
        return "LoginState";
    case StateId::Gameplay:
        return "GameplayState";
    // The text is not simply the id plus "State": the ids from Chat to Quest carry a "UI" prefix,
    // while Battle and those after it do not.
    case StateId::Chat:
        return "UIChatState";
    case StateId::Map:
        return "UIMapState";
    case StateId::Bag:
        return "UIBagState";
    case StateId::Magic:
        return "UIMagicState";
    case StateId::Abils:
        return "UIAbilsState";
    case StateId::Container:
        return "UIContainerState";
    case StateId::Quest:
        return "UIQuestState";
    case StateId::Battle:
        return "BattleState";
    case StateId::Paused:
        return "PausedState";
    case StateId::ConnectionError:
        return "ConnectionErrorState";
    case StateId::Progress:
        return "ProgressState";
    case StateId::CraftProgress:
        return "CraftProgressState";
    }
    // Reached for a value with no case above; NameOf then gives an empty string, as for an unknown
    // state.
    return {};
}

} // namespace TuvraClient::Base::AppFSM
