#pragma once

#include "core/input/InputSourceBase.h"
#include "platform/scene/Clock.h"

namespace TuvraClient::Base {

// The touch input source the game binds. A tap on the world is a double tap: the first press only
// arms a timer, and a second press within TapDelay of engine time is the tap (a third quick press taps
// again). Presses over the UI, or while a UI element is selected, neither tap nor arm.
class MobileInputManager final : public InputSourceBase {
public:
    // The longest gap, in seconds, between the two presses of a double tap.
    static constexpr double TapDelay = 0.3;

    MobileInputManager(const AppFSM::ApplicationFSM& applicationFsm, const AppFSM::IAppState& gameplayState,
                       const AppFSM::IAppState& battleState, const Platform::Input::InputState& input,
                       const Platform::Scene::Clock& clock, const Platform::UI::IEventSystem* eventSystem);

    // True while the pointer is over a UI element or a UI element is selected.
    bool IsPointerOverUI() const;

private:
    void HandlePointer() override;

    const Platform::Scene::Clock& _clock;
    // Engine time of the last press that was not over the UI. Never reset, so after a long pause the
    // next press only arms the timer again.
    double _lastTapTime = 0.0;
};

} // namespace TuvraClient::Base
