/*
 * Runs one input pass per tick: the state check first, then the back key, then the pointer, which
 * the derived source judges and turns into a tap through RaiseTap. Listeners run inside the tick,
 * on the spot.
 */
#include "core/input/InputSourceBase.h"

namespace TuvraClient::Base {

InputSourceBase::InputSourceBase(const AppFSM::ApplicationFSM& applicationFsm,
                                 const AppFSM::IAppState& gameplayState, const AppFSM::IAppState& battleState,
                                 const Platform::Input::InputState& input,
                                 const Platform::UI::IEventSystem* eventSystem)
    : _applicationFsm(applicationFsm), _gameplayState(gameplayState), _battleState(battleState),
      _input(input), _eventSystem(eventSystem) {}

void InputSourceBase::Tick() {
    if (!TakesInput()) {
        return;
    }
    // A panel or dialog the event system closed with Escape has had the key.
    if (_input.KeyWentDown(Platform::Input::Key::Escape) &&
        (_eventSystem == nullptr || !_eventSystem->HandledBackKey())) {
        EscapePressed.Raise();
    }
    // The state is not checked again here, so a press is still handled in a frame whose Escape has
    // just changed the state.
    HandlePointer();
}

void InputSourceBase::RaiseTap() {
    auto position = _input.PointerPosition();
    ActionTap.Raise(Platform::Scene::Vector3(position.x, position.y, 0.0f));
}

bool InputSourceBase::TakesInput() const {
    return _applicationFsm.IsCurrent(_gameplayState) || _applicationFsm.IsCurrent(_battleState);
}

} // namespace TuvraClient::Base
