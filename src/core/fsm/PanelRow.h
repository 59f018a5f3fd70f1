#pragma once

#include "core/fsm/StateId.h"

namespace TuvraClient::Base::AppFSM {

// What entering and leaving a state does to one panel.
enum class PanelCue {
    Untouched, // left as it is
    Hide,      // hidden on entering
    Show,      // shown on entering and left up on leaving
    Own,       // shown on entering and hidden again on leaving: one of the state's own panels
};

// One panel's row of the state table: the states it belongs to, the states that only show it and
// the states that hide it. Every state not named leaves the panel alone.
struct PanelRow {
    StateSet Owners;
    StateSet Shows;
    StateSet Hides;

    // A row naming one state twice says two things at once and is refused by the table.
    constexpr bool IsConsistent() const {
        return !Owners.Overlaps(Shows) && !Owners.Overlaps(Hides) && !Shows.Overlaps(Hides);
    }

    constexpr PanelCue CueIn(StateId state) const {
        if (Owners.Has(state)) {
            return PanelCue::Own;
        }
        if (Shows.Has(state)) {
            return PanelCue::Show;
        }
        return Hides.Has(state) ? PanelCue::Hide : PanelCue::Untouched;
    }
};

} // namespace TuvraClient::Base::AppFSM
