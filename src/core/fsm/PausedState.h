#pragma once

#include "core/fsm/IAppState.h"
#include "core/fsm/ScreenPanels.h"

#include <functional>

namespace TuvraClient::Base::AppFSM {

// A dialog waits for an answer with every panel hidden. Whoever enters this state first sets OnResume
// (usually to close its dialog), so leaving the pause for any state closes the dialog.
class PausedState final : public IAppState {
public:
    explicit PausedState(const ScreenPanels& screen) : _screen(screen) {}

    // Run by Exit when set; it keeps its value afterwards.
    std::function<void()> OnResume;

    void Enter() override;
    void Exit() override;

private:
    ScreenPanels _screen;
};

} // namespace TuvraClient::Base::AppFSM
