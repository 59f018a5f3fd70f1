#pragma once

#include "core/fsm/PanelState.h"

#include <functional>

namespace TuvraClient::Base::AppFSM {

// A dialog waits for an answer with every panel hidden. Whoever enters this state first sets OnResume
// (usually to close its dialog), so leaving the pause for any state closes the dialog.
class PausedState final : public PanelState {
public:
    explicit PausedState(const PanelTable& panels) : PanelState(StateId::Paused, panels) {}

    // Run by Exit when set; it keeps its value afterwards.
    std::function<void()> OnResume;

    void Exit() override {
        PanelState::Exit();
        if (OnResume) {
            OnResume();
        }
    }
};

} // namespace TuvraClient::Base::AppFSM
