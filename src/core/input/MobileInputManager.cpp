/*
 * Finds double taps by comparing the engine time of a press with that of the press before it. The
 * base class calls in once per tick, and only in a state that takes input.
 */
#include "core/input/MobileInputManager.h"

namespace TuvraClient::Base {

MobileInputManager::MobileInputManager(const AppFSM::ApplicationFSM& applicationFsm,
                                       const AppFSM::IAppState& gameplayState,
                                       const AppFSM::IAppState& battleState,
                                       const Platform::Input::InputState& input,
                                       const Platform::Scene::Clock& clock,
                                       const Platform::UI::IEventSystem* eventSystem)
    : InputSourceBase(applicationFsm, gameplayState, battleState, input, eventSystem), _clock(clock) {}

bool MobileInputManager::IsPointerOverUI() const {
    // The event system has already handled this frame's press: one on the world cleared the selection.
    const Platform::UI::IEventSystem* events = EventSystem();
    return PointerOverElement() || (events != nullptr && events->HasSelection());
}

void MobileInputManager::HandlePointer() {
    if (IsPointerOverUI() || !Input().PointerWentDown()) {
        return;
    }
    double now = _clock.Time();
    // Presses at 10.0, 10.2 and 10.6 seconds: the second is 0.2 after the first and taps, the
    // third is 0.4 after the second and only arms.
    if (now - _lastTapTime < TapDelay) {
        RaiseTap();
    }
    _lastTapTime = now;
}

} // namespace TuvraClient::Base
