#pragma once

#include "core/fsm/IPanel.h"
#include "core/fsm/PanelRow.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace TuvraClient::Base::AppFSM {

// A row that names one state twice.
class PanelTableError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The panels the states switch, one row each, in the order they are switched: entering a state
// tells each panel of its row, top down, and leaving it hides the state's own panels in the same
// order. Each panel is told at most once per change. The panels must outlive the table.
class PanelTable {
public:
    struct Entry {
        std::string Name;
        IPanel* Panel;
        PanelRow Row;
    };

    // Appends a row; throws PanelTableError for a row that names a state twice.
    void Add(std::string name, IPanel& panel, PanelRow row);

    void Enter(StateId state) const;
    void Exit(StateId state) const;

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

} // namespace TuvraClient::Base::AppFSM
