#pragma once

#include "core/fsm/ApplicationFSM.h"
#include "core/input/IInputSource.h"
#include "platform/input/InputState.h"
#include "platform/scene/ITickable.h"
#include "platform/ui/IEventSystem.h"

namespace TuvraClient::Base {

// What both input sources share: input counts only on the world screen and in a battle (panels and
// dialogs handle their own), and there the back key is raised whatever the pointer does. How a press
// becomes a tap is left to each source.
class InputSourceBase : public IInputSource, public Platform::Scene::ITickable {
public:
    // The event system may be null (a scene without UI): then nothing counts as over the UI.
    InputSourceBase(const AppFSM::ApplicationFSM& applicationFsm, const AppFSM::IAppState& gameplayState,
                    const AppFSM::IAppState& battleState, const Platform::Input::InputState& input,
                    const Platform::UI::IEventSystem* eventSystem);

    void Tick() final;

protected:
    // Called every frame of an input-taking state, after the back key was seen to.
    virtual void HandlePointer() = 0;

    const Platform::Input::InputState& Input() const { return _input; }
    const Platform::UI::IEventSystem* EventSystem() const { return _eventSystem; }
    bool PointerOverElement() const { return _eventSystem != nullptr && _eventSystem->IsPointerOverUI(); }
    void RaiseTap();

private:
    bool TakesInput() const;

    const AppFSM::ApplicationFSM& _applicationFsm;
    const AppFSM::IAppState& _gameplayState;
    const AppFSM::IAppState& _battleState;
    const Platform::Input::InputState& _input;
    const Platform::UI::IEventSystem* _eventSystem;
};

} // namespace TuvraClient::Base
