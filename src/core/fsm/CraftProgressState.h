#pragma once

#include "core/fsm/IAppState.h"
#include "panels/IPanel.h"

namespace TuvraClient::Base::AppFSM {

// Crafting with the overlay up and the craft countdown over it. Nothing enters this state today: the
// craft progress panel is shown directly while the player stays in the gameplay state.
class CraftProgressState final : public IAppState {
public:
    CraftProgressState(UI::IPanel& overlay, UI::IPanel& craftProgress)
        : _overlay(overlay), _craftProgress(craftProgress) {}

    void Enter() override;
    void Exit() override;

private:
    UI::IPanel& _overlay;
    UI::IPanel& _craftProgress;
};

} // namespace TuvraClient::Base::AppFSM
