/*
 * Builds and drives a two-step menu over another character. Create makes the widgets, Construct
 * then binds the state machine, the input and the clock, and ShowPlayerActions fills the menu for
 * one player and opens it. An attack, a state change or an outside press found by Update closes it
 * through Show(false). The attack itself is only announced, through AttackPlayer.
 */
#include "characters/selector/ActionSelector.h"

#include "characters/INetworkPlayer.h"
#include "core/fsm/ApplicationFSM.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/input/InputState.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using UI::Components::PanelWidgets;
using UI::Components::WidgetBuilder;

// Above the middle of the screen, where the other character is usually seen under the camera.
constexpr Vector2 BaseCenter{0.0f, 170.0f};
// Also the area that counts as inside. The rings, 250 wide and centred at -135 and 135, reach from
// -260 to 260 and fit in the 560. A press in the gap between them, or where the second ring is
// still hidden, does not close the menu.
constexpr Vector2 BaseSize{560.0f, 300.0f};
constexpr Vector2 RingSize{250.0f, 240.0f};
constexpr Vector2 RingButtonSize{200.0f, 80.0f};
// A warm red for the ring that leads to a fight.
constexpr Platform::Scene::Color BattleRingColor{0.45f, 0.16f, 0.14f, 0.92f};

GameObject& Ring(GameObject& parent, std::string name, Vector2 center) {
    return PanelWidgets::Box(parent, std::move(name), center, RingSize);
}

} // namespace

ActionSelector& ActionSelector::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "ActionSelector", false);
    auto& selector = root.AddComponent<ActionSelector>();
    selector.SelectorBase = &PanelWidgets::Area(root, "SelectorBase", BaseCenter, BaseSize);
    GameObject& base = selector.SelectorBase->gameObject();

    GameObject& playerRing = Ring(base, "PlayerRing", {-135.0f, 0.0f});
    selector.PlayerRing = &playerRing;
    selector.Label = &PanelWidgets::Text(playerRing, "Label", "", {0.0f, 60.0f}, {230.0f, 80.0f});
    selector.PlayerBattle =
        &WidgetBuilder::Button(playerRing, "PlayerBattle", "Бой", {0.0f, -50.0f}, RingButtonSize);

    GameObject& battleRing = Ring(base, "PlayerBattleRing", {135.0f, 0.0f});
    if (auto* face = battleRing.GetComponent<Platform::UI::Image>()) {
        face->SetColor(BattleRingColor);
    }
    selector.PlayerBattleRing = &battleRing;
    PanelWidgets::Text(battleRing, "Caption", "Напасть?", {0.0f, 60.0f}, {230.0f, 80.0f});
    selector.PlayerBattleAttack =
        &WidgetBuilder::Button(battleRing, "PlayerBattleAttack", "Атаковать", {0.0f, -50.0f}, RingButtonSize);
    return selector;
}

void ActionSelector::Construct(Base::AppFSM::ApplicationFSM& applicationFsm,
                               const Platform::Input::InputState& input,
                               const Platform::Scene::Clock& clock) {
    _applicationFsm = &applicationFsm;
    _input = &input;
    _clock = &clock;
    // The new state is ignored, since any change closes the menu. The subscription is kept in a
    // member because it is scoped.
    _stateChanged =
        applicationFsm.StateChanged.SubscribeScoped([this](Base::AppFSM::IAppState*) { Show(false); });
    // Cleared first so that this is the button's only handler. It just reveals the second ring;
    // nothing is raised yet.
    PlayerBattle->OnClick.Clear();
    PlayerBattle->OnClick.Subscribe([this] { PlayerBattleRing->SetActive(true); });
    Show(false);
}

void ActionSelector::ShowPlayerActions(const INetworkPlayer& player) {
    // Hides what an earlier opening left behind; otherwise the second ring could still be open for
    // the next player.
    PlayerRing->SetActive(false);
    PlayerBattleRing->SetActive(false);
    Label->SetText(player.PlayerName());
    // The button still holds the handler of the previous player; without this, one press would
    // raise AttackPlayer for both. The uid is taken now, so the handler does not need the player
    // object later.
    PlayerBattleAttack->OnClick.Clear();
    PlayerBattleAttack->OnClick.Subscribe([this, uid = player.Uid()] {
        AttackPlayer.Raise(uid);
        Show(false);
    });
    PlayerRing->SetActive(true);
    _openedInFrame = _clock != nullptr ? _clock->FrameCount() : 0;
    Show(true);
}

void ActionSelector::Update() {
    if (PressedOutside()) {
        Show(false);
    }
}

bool ActionSelector::PressedOutside() const {
    // The clock needs no null test of its own, because Construct sets it together with _input,
    // which is tested first. For a menu opened in frame 812, a press in frame 812 is ignored and
    // one in frame 813 counts.
    if (_input == nullptr || !_input->PointerWentDown() || _clock->FrameCount() == _openedInFrame) {
        return false;
    }
    const auto* canvas = gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const Vector2 screen = _input->PointerPosition();
    // The selector's rectangle is compared in canvas coordinates, so the pointer is converted
    // first; without a canvas it is used as it is.
    const Vector2 point = canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
    return !SelectorBase->Rect().Contains(point);
}

} // namespace TuvraClient::Gameplay
