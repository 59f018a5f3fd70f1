#include "core/fsm/ApplicationFSM.h"

#include "platform/common/Log.h"

namespace TuvraClient::Base::AppFSM {

namespace {

// Clears the flag however Exit or Enter leaves, so one throwing state does not lock the machine.
class SwitchGuard {
public:
    explicit SwitchGuard(bool& flag) : _flag(flag) { _flag = true; }
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;
    ~SwitchGuard() { _flag = false; }

private:
    bool& _flag;
};

} // namespace

void ApplicationFSM::ChangeState(IAppState* state) {
    if (_switching) {
        Platform::Log::Error("ApplicationFSM: a state's Enter or Exit asked for another change; ignored");
        return;
    }
    {
        SwitchGuard guard(_switching);
        _prevState = _currentState;
        if (_currentState != nullptr) {
            _currentState->Exit();
        }
        _currentState = state;
        if (state != nullptr) {
            state->Enter();
        }
    }
    StateChanged.Raise(state);
}

} // namespace TuvraClient::Base::AppFSM
