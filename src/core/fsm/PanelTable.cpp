/*
 * Turns a state into Show calls by asking each row for its cue. Enter acts on Own, Show and Hide
 * but Exit on Own alone, so a panel with the Show cue stays up after leaving.
 */
#include "core/fsm/PanelTable.h"

namespace TuvraClient::Base::AppFSM {

void PanelTable::Add(std::string name, IPanel& panel, PanelRow row) {
    // Checked before the push, so a refused row leaves the table unchanged.
    if (!row.IsConsistent()) {
        throw PanelTableError("PanelTable: the row of '" + name + "' names a state twice");
    }
    _entries.push_back({std::move(name), &panel, row});
}

void PanelTable::Enter(StateId state) const {
    for (const Entry& entry : _entries) {
        switch (entry.Row.CueIn(state)) {
        case PanelCue::Own:
        case PanelCue::Show:
            entry.Panel->Show(true);
            break;
        case PanelCue::Hide:
            entry.Panel->Show(false);
            break;
        case PanelCue::Untouched:
            break;
        }
    }
}

void PanelTable::Exit(StateId state) const {
    for (const Entry& entry : _entries) {
        if (entry.Row.CueIn(state) == PanelCue::Own) {
            entry.Panel->Show(false);
        }
    }
}

} // namespace TuvraClient::Base::AppFSM
