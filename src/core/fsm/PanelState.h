#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/PanelTable.h"
#include "core/fsm/StateId.h"

namespace TuvraClient::Base::AppFSM {

// A state whose whole work is its column of the panel table: entering it switches the panels as the
// table says, leaving it hides its own panels again. States with work of their own derive from it.
class PanelState : public IAppState {
public:
    PanelState(StateId id, const PanelTable& panels) : _id(id), _panels(panels) {}

    StateId Id() const { return _id; }
    void Enter() override { _panels.Enter(_id); }
    void Exit() override { _panels.Exit(_id); }

private:
    StateId _id;
    const PanelTable& _panels;
};

} // namespace TuvraClient::Base::AppFSM
