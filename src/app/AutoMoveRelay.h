#pragma once

#include "core/IAutoMoveControl.h"

namespace TuvraClient::Base {

// The states are made before the application controller (the controller's input source needs them),
// but the gameplay state must reach the controller: it holds this relay, which is pointed at the
// controller once that exists.
class AutoMoveRelay final : public IAutoMoveControl {
public:
    void SetTarget(IAutoMoveControl& target) { _target = &target; }
    void StopAutoMove() override {
        if (_target != nullptr) {
            _target->StopAutoMove();
        }
    }

private:
    IAutoMoveControl* _target = nullptr;
};

} // namespace TuvraClient::Base
