#pragma once

namespace TuvraClient::Base::AppFSM {

// One screen of the application. A state only shows and hides what belongs to it; which state comes
// next is decided by its callers through ApplicationFSM::ChangeState.
class IAppState {
public:
    virtual ~IAppState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

} // namespace TuvraClient::Base::AppFSM
