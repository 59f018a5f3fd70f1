#pragma once

#include "core/IApplicationQuit.h"

#include <functional>

namespace TuvraClient::Base::StandIns {

// Counts the requests to quit and passes each to `OnQuit` when set.
class StandInApplicationQuit final : public IApplicationQuit {
public:
    void Quit() override {
        ++Quits;
        if (OnQuit) {
            OnQuit();
        }
    }

    std::function<void()> OnQuit;
    int Quits = 0;
};

} // namespace TuvraClient::Base::StandIns
