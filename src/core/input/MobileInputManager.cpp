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
    // The selection as it was before this frame's press: a press on the world clears it in the event
    // system first, and that press must still count as blocked.
    const Platform::UI::IEventSystem* events = EventSystem();
    return PointerOverElement() ||
           (events != nullptr && (events->HasSelection() || events->HadSelectionBeforeInput()));
}

void MobileInputManager::HandlePointer() {
    if (IsPointerOverUI() || !Input().PointerWentDown()) {
        return;
    }
    double now = _clock.Time();
    if (now - _lastTapTime < TapDelay) {
        RaiseTap();
    }
    _lastTapTime = now;
}

} // namespace TuvraClient::Base
