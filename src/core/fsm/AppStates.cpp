/*
 * Builds the set of states over one shared panel table and turns a state pointer back into a class
 * name. The name comes from the state's own id, so it stays in step with the id given to the
 * constructor.
 */
#include "core/fsm/AppStates.h"

namespace TuvraClient::Base::AppFSM {

AppStates::AppStates(const PanelTable& panels, IAutoMoveControl& appController,
                     TuvraClient::Gameplay::ILocalPlayer& localPlayer)
    : Login(StateId::Login, panels), Gameplay(panels, appController, localPlayer),
      Chat(StateId::Chat, panels), Map(StateId::Map, panels), Bag(StateId::Bag, panels),
      Magic(StateId::Magic, panels), Abils(StateId::Abils, panels), Container(StateId::Container, panels),
      Quest(StateId::Quest, panels), Battle(StateId::Battle, panels), Paused(panels),
      ConnectionError(StateId::ConnectionError, panels), Progress(StateId::Progress, panels),
      CraftProgress(StateId::CraftProgress, panels) {}

std::string AppStates::NameOf(const IAppState* state) const {
    // A state added to the struct must be listed here too, or NameOf returns an empty string for
    // it.
    const PanelState* const states[] = {&Login,  &Gameplay,        &Chat,      &Map,          &Bag,
                                        &Magic,  &Abils,           &Container, &Quest,        &Battle,
                                        &Paused, &ConnectionError, &Progress,  &CraftProgress};
    for (const PanelState* candidate : states) {
        // Compares addresses without dereferencing `state`, so null is a valid argument and
        // matches no member.
        if (candidate == state) {
            return std::string(StateClassName(candidate->Id()));
        }
    }
    return {};
}

} // namespace TuvraClient::Base::AppFSM
