#pragma once

#include "core/fsm/IPanel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI::Components {

// The base of the panels built in code whose visibility is simply their root object's active flag:
// hiding a panel deactivates its whole tree, so nothing inside it updates or takes the pointer.
class PanelComponent : public Platform::Scene::Component, public Base::AppFSM::IPanel {
public:
    void Show(bool shown) override { gameObject().SetActive(shown); }
    bool IsShown() const override { return gameObject().ActiveSelf(); }
};

} // namespace TuvraClient::UI::Components
