#pragma once

#include "characters/IActionSelector.h"
#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"

#include <cstdint>
#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class Clock;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class RectTransform;
class RichText;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Gameplay {

class INetworkPlayer;

// The small menu over another player's character. The first ring shows the player's name and the
// battle button; that button opens the second ring with the attack button, which raises AttackPlayer.
// Attacking therefore takes three presses: the character, "Бой", "Атаковать". A press outside the
// selector, any application state change and the attack itself close it.
class ActionSelector final : public UI::Components::PanelComponent, public IActionSelector {
public:
    // Builds "ActionSelector", hidden, under `parent`: "SelectorBase" holding "PlayerRing" (with "Label"
    // and "PlayerBattle") and "PlayerBattleRing" (with "PlayerBattleAttack").
    static ActionSelector& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* SelectorBase = nullptr;
    Platform::Scene::GameObject* PlayerRing = nullptr;
    Platform::Scene::GameObject* PlayerBattleRing = nullptr;
    Platform::UI::Button* PlayerBattle = nullptr;
    Platform::UI::Button* PlayerBattleAttack = nullptr;
    Platform::UI::RichText* Label = nullptr;

    // Once, by the composition: closes the selector on every state change and from now on watches
    // the pointer for presses outside it.
    void Construct(Base::AppFSM::ApplicationFSM& applicationFsm, const Platform::Input::InputState& input,
                   const Platform::Scene::Clock& clock);

    // Opens the selector for `player`, with only the first ring shown.
    void ShowPlayerActions(const INetworkPlayer& player) override;

    std::string TypeName() const override { return "ActionSelector"; }

protected:
    void Update() override;

private:
    bool PressedOutside() const;

    Base::AppFSM::ApplicationFSM* _applicationFsm = nullptr;
    const Platform::Input::InputState* _input = nullptr;
    const Platform::Scene::Clock* _clock = nullptr;
    Platform::Event<Base::AppFSM::IAppState*>::Subscription _stateChanged;
    // The press that opened the selector (tapping the character) must not close it again.
    std::uint64_t _openedInFrame = 0;
};

} // namespace TuvraClient::Gameplay
