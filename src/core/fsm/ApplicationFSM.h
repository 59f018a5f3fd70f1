#pragma once

#include "core/fsm/IAppState.h"
#include "platform/common/Event.h"

namespace TuvraClient::Base::AppFSM {

// Holds the state in force and the one before it, and performs every change. States are compared by
// identity: each state class has exactly one instance for the life of the game scene.
class ApplicationFSM {
public:
    ApplicationFSM() = default;
    ApplicationFSM(const ApplicationFSM&) = delete;
    ApplicationFSM& operator=(const ApplicationFSM&) = delete;

    // Raised after every change, with the new state (which may be null), once it has been entered.
    Platform::Event<IAppState*> StateChanged;

    // Null until the first change.
    IAppState* CurrentState() const { return _currentState; }
    // The state in force before the last change; null after the first one.
    IAppState* PrevState() const { return _prevState; }
    bool IsCurrent(const IAppState& state) const { return _currentState == &state; }

    // Remembers the current state as the previous one, exits it, enters `state` and raises
    // StateChanged. Changing to the current state exits and re-enters it; callers that must not
    // re-enter test CurrentState first. `ChangeState(PrevState())` goes back.
    void ChangeState(IAppState* state);
    void ChangeState(IAppState& state) { ChangeState(&state); }

private:
    IAppState* _currentState = nullptr;
    IAppState* _prevState = nullptr;
    // Set while a state is exited or entered: a state that changes state from there is a bug that
    // would leave the machine half switched, so that change is refused.
    bool _switching = false;
};

} // namespace TuvraClient::Base::AppFSM
