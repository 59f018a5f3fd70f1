/*
 * Shows the state of the running battle and passes the player's choices on. Create builds the
 * controls; Construct then connects them to the controller, the spell panels and the screen
 * changes, and has to run before the panel can react to anything. From then on data arrives by
 * events: a battle state goes through OnUpdateState to the round, the result, the log and the
 * player's own fighter, a selection fills the opponent's slot, and an accepted turn raises the
 * blocking overlay until the next state takes it down. Update works beside this, closing pop-ups
 * and counting the round time down.
 */
#include "battle/BattlePanel.h"

#include "battle/BattleController.h"
#include "battle/BattleLog.h"
#include "battle/BattlePanelLayout.h"
#include "battle/FighterInfo.h"
#include "core/fsm/ApplicationFSM.h"
#include "panels/components/PanelWidgets.h"
#include "panels/magic/SpellPanel.h"
#include "platform/input/InputState.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <array>

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::Scene::WeakRef;
using Platform::UI::ScrollRect;

// In battles of this type OnUpdateState hides the surrender button.
constexpr int NoSurrenderBattleType = 12;
constexpr const char* VictoryText = "Победа!";
constexpr const char* DefeatText = "Поражение!";

// Both logs show their end once the frame has laid the new text out.
Platform::Scene::Routine ScrollToEnd(WeakRef<BattlePanel> panel) {
    co_await Platform::Scene::WaitForEndOfFrame();
    // The panel may be destroyed while the routine waits, so it is looked up again through the
    // weak reference.
    if (BattlePanel* shown = panel.Get()) {
        shown->ScrollLogsToEnd();
    }
}

// The label is the scroll view's content: it grows to its text's height, at least the view's.
void FitAndScrollToEnd(ScrollRect& view, const Platform::UI::RichText& label) {
    if (Platform::UI::RectTransform* content = view.Content()) {
        const float viewHeight = Platform::UI::RectTransform::Of(view.gameObject())->Rect().Height;
        // In a view 200 high, a text of 150 gives a content height of 200 and a text of 900 gives
        // 900.
        content->SetHeight(std::max(viewHeight, label.Bounds().Height));
    }
    // Set after the height, because the position is relative to the content's size.
    view.SetNormalizedPosition(Vector2(0.0f));
}

bool HasPlayer(const std::optional<std::vector<Network::Responses::Player>>& players,
               const std::string& uid) {
    // A list missing from the message counts as one without the player.
    return players && std::ranges::any_of(*players, [&uid](const auto& player) { return player.id == uid; });
}

float Fill(int value, int max) {
    // Both values are converted before dividing: 45 of 60 gives 0.75, where integer division would
    // give 0.
    return static_cast<float>(value) / static_cast<float>(max);
}

// A full secure address is kept; anything else is a path on the game's web site.
std::string FighterPictureUrl(const std::string& pic, const std::string& site) {
    return pic.find("https://") != std::string::npos ? pic : site + pic;
}

} // namespace

BattlePanel& BattlePanel::Create(GameObject& parent) {
    // Transparent: the battle field shows through the middle.
    GameObject& root = UI::Components::PanelWidgets::Screen(parent, "BattlePanel", false);
    auto& panel = root.AddComponent<BattlePanel>();
    // Fills the panel's public control pointers, which Construct dereferences; Construct must
    // therefore come after Create.
    BattlePanelLayout::Build(root, panel);
    return panel;
}

void BattlePanel::Construct(const Dependencies& dependencies) {
    // Stored first, because the Wire methods and LocalUid read the stored copy, and Update does
    // nothing until it exists.
    _dependencies.emplace(dependencies);
    _pictures.emplace(dependencies.ResourceProvider, dependencies.GifProvider);
    BattleController& controller = dependencies.Controller;
    // The controller is not owned by the panel, so these subscriptions are scoped and kept in
    // members: handlers that capture `this` must not outlast it.
    _states =
        controller.UpdateState.SubscribeScoped([this](const BattleState& state) { OnUpdateState(state); });
    _turns = controller.TurnSent.SubscribeScoped([this](bool accepted) {
        // A refused turn leaves the overlay down, so the player can change the choice and send it
        // again.
        if (accepted) {
            BlockingOverlay->SetActive(true);
        }
    });
    _selections = controller.PlayerSelected.SubscribeScoped([this](const Fighter& player) {
        // Slot 1 is for the opponent. The player's own fighter can be selected too, but it has
        // slot 0, which is filled from the battle states.
        if (player.id != LocalUid()) {
            UpdateStats(1, player);
        }
    });
    WireButtons();
    WireTactics();
    WireSpells(dependencies.MagicPanel);
    if (dependencies.AbilsPanel != nullptr) {
        WireSpells(*dependencies.AbilsPanel);
    }
    // There is no opponent to show before the first selection; UpdateStats makes the slot visible.
    PlayerStatsPanel[1]->SetActive(false);
}

// The buttons are children of the panel and live exactly as long as it: plain subscriptions suffice.
void BattlePanel::WireButtons() {
    BattleController& controller = _dependencies->Controller;
    Base::AppFSM::ApplicationFSM& fsm = _dependencies->ApplicationFsm;
    // Capturing the local reference `controller` by reference is valid after this method returns,
    // since it refers to the controller itself, not to a local object. The same holds for `fsm`
    // below.
    AcceptTurnButton->OnClick.Subscribe(
        [this, &controller] { controller.Turn(TurnTargetSelector->GetTurnData()); });
    PartSelectorButton->OnClick.Subscribe([this] { TurnTargetSelector->Show(true); });
    ClosePartSelectorButton->OnClick.Subscribe([this] { TurnTargetSelector->Show(false); });
    const std::array<std::pair<Platform::UI::Button*, Base::AppFSM::IAppState*>, 4> screens{
        {{BagButton, &_dependencies->BagState},
         {MagicButton, &_dependencies->MagicState},
         {AbilsButton, &_dependencies->AbilsState},
         {CompletePanelCloseButton, &_dependencies->GameplayState}}};
    for (const auto& [button, state] : screens) {
        // `state` is captured by value because the array of pairs is gone once the method returns.
        button->OnClick.Subscribe([&fsm, state] { fsm.ChangeState(*state); });
    }
    CapitulateButton->OnClick.Subscribe([&controller] { controller.Capitulate(); });
    PlayerInfoPanel->OnClick.Subscribe([this] { PlayerInfoPanel->gameObject().SetActive(false); });
    for (std::size_t slot = 0; slot < FighterCount; ++slot) {
        PlayerInfoButton[slot]->OnClick.Subscribe([this, slot] { ShowPlayerInfo(slot); });
    }
}

// A tactic button hands its tactic to the tactic spell's callback, which stays for a later choice.
void BattlePanel::WireTactics() {
    // The position in this array is the number given to the spell, so the order matters:
    // TacticAttackButton passes 2.
    const std::array<Platform::UI::Button*, 4> tactics{TacticStandardButton, TacticDefenceButton,
                                                       TacticAttackButton, TacticAgressiveButton};
    for (std::size_t tactic = 0; tactic < tactics.size(); ++tactic) {
        tactics[tactic]->OnClick.Subscribe([this, tactic] {
            // Empty until a tactic spell has asked for a choice; calling an empty std::function
            // would throw.
            if (_selectTactic) {
                _selectTactic(static_cast<int>(tactic));
            }
            TacticSelectorPanel->gameObject().SetActive(false);
        });
    }
}

void BattlePanel::WireSpells(UI::SpellPanel& panel) {
    // Called once for each spell panel, so the subscriptions are collected in vectors. The
    // callback is shared: a later tactic spell from either panel replaces the earlier one.
    _tactics.push_back(panel.SelectTactic.SubscribeScoped([this](std::function<void(int)> select) {
        _selectTactic = std::move(select);
        TacticSelectorPanel->gameObject().SetActive(true);
    }));
    _limits.push_back(
        panel.TurnConfigCast.SubscribeScoped([this](bool disableHitLimit, bool disableBlockLimit) {
            TurnTargetSelector->SetLimits(disableHitLimit, disableBlockLimit);
        }));
}

void BattlePanel::OnUpdateState(const BattleState& state) {
    // Compared before _currentRound is overwritten below. After round 3, another state of round 3
    // keeps the chosen hits and blocks, while one of round 4 clears them.
    if (_currentRound < state.round) {
        TurnTargetSelector->Clear();
    }
    TurnTargetSelector->Show(false);
    CompletePanel->SetActive(false);
    CapitulateButton->gameObject().SetActive(state.type != NoSurrenderBattleType);
    // Ends the wait that began when the server accepted the turn.
    BlockingOverlay->SetActive(false);
    _currentRound = state.round;
    // Restarts the countdown from the server's value, which corrects any drift of the local count.
    _roundTime = state.timer;
    const std::string localUid = LocalUid();
    ShowResult(state, localUid);
    // Without a fighter list, slot 0 keeps what it showed. Slot 1 is not touched here; it changes
    // on a selection.
    if (state.unbs) {
        for (const Fighter& player : *state.unbs) {
            if (player.id == localUid) {
                UpdateStats(0, player);
            }
        }
    }
    ShowLog(state);
}

void BattlePanel::ShowResult(const BattleState& state, const std::string& localUid) {
    if (state.cmd != "battle_end") {
        return;
    }
    // Decided by `deads` alone: the player is defeated when listed there, and a missing list means
    // victory.
    CompleteMessage->SetText(HasPlayer(state.deads, localUid) ? DefeatText : VictoryText);
    CompletePanel->SetActive(true);
}

void BattlePanel::ShowLog(const BattleState& state) {
    // A state without a log empties both labels instead of keeping the old text.
    const std::string text = BattleLog::Text(state.log.value_or(BattleLog::Entries{}));
    LogText->SetText(text);
    CompleteLog->SetText(text);
    _dependencies->AsyncProvider.StartAsync(ScrollToEnd(Handle().As<BattlePanel>()));
}

void BattlePanel::ScrollLogsToEnd() {
    FitAndScrollToEnd(*LogScrollRect, *LogText);
    FitAndScrollToEnd(*CompleteLogScrollRect, *CompleteLog);
}

void BattlePanel::UpdateStats(std::size_t slot, const Fighter& player) {
    PlayerStatsPanel[slot]->SetActive(true);
    Username[slot]->SetText(player.nk.value_or(""));
    Health[slot]->SetFillAmount(Fill(player.hp, player.mhp));
    Mana[slot]->SetFillAmount(Fill(player.mp, player.mmp));
    ColorBodyParts(slot, player.inj.value_or(std::vector<int>{}));
    HealthLabel[slot]->SetText(std::to_string(player.hp));
    ManaLabel[slot]->SetText(std::to_string(player.mp));
    ShowPictures(slot, player);
    // Kept as finished text, so ShowPlayerInfo needs no fighter later; a pop-up already open keeps
    // its old text.
    _playerInfo[slot] = FighterInfo::Text(player);
}

void BattlePanel::ColorBodyParts(std::size_t slot, const std::vector<int>& injuries) {
    // Without colours the size() - 1 below would wrap around and the index would run past the end.
    if (InjStateColors.empty()) {
        return;
    }
    // Surplus injuries are ignored; with fewer of them, the remaining parts keep their colour.
    const std::size_t parts = std::min(injuries.size(), BodyParts[slot].Parts.size());
    for (std::size_t i = 0; i < parts; ++i) {
        // Clamped at both ends: with four colours, state -1 takes colour 0, state 2 takes colour 2
        // and state 7 takes colour 3.
        const auto state = static_cast<std::size_t>(std::max(injuries[i], 0));
        BodyParts[slot].Parts[i]->SetColor(InjStateColors[std::min(state, InjStateColors.size() - 1)]);
    }
}

void BattlePanel::ShowPictures(std::size_t slot, const Fighter& player) {
    const PictureSites& sites = _dependencies->Sites;
    _pictures->SetImage(FighterPictureUrl(player.pic.value_or(""), sites.SiteAddress), *Picture[slot]);
    _pictures->SetImage(sites.UploadAddress + player.lpc.value_or(""), *LHandPic[slot]);
    _pictures->SetImage(sites.UploadAddress + player.rpc.value_or(""), *RHandPic[slot]);
}

void BattlePanel::ShowPlayerInfo(std::size_t slot) {
    PlayerInfoText->SetText(_playerInfo[slot]);
    PlayerInfoPanel->gameObject().SetActive(true);
}

void BattlePanel::Update() {
    // Create already adds the component to the scene, so a frame can come before Construct.
    if (!_dependencies) {
        return;
    }
    HidePopupsPressedOutside();
    RefreshRoundInfo();
}

void BattlePanel::HidePopupsPressedOutside() {
    const Platform::Input::InputState* input = _dependencies->Input;
    // Only the press itself counts, so holding or moving the pointer closes nothing.
    if (input == nullptr || !input->PointerWentDown()) {
        return;
    }
    const auto* canvas = gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const Vector2 screen = input->PointerPosition();
    // The pop-up rectangles are compared in canvas units, so the pointer is converted first;
    // without a canvas its position is used unchanged.
    const Vector2 point = canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
    if (!TurnTargetSelector->ScreenRect().Contains(point)) {
        TurnTargetSelector->Show(false);
    }
    if (!TacticSelectorPanel->Rect().Contains(point)) {
        TacticSelectorPanel->gameObject().SetActive(false);
    }
}

// The time keeps counting below zero until the next state replaces it.
void BattlePanel::RefreshRoundInfo() {
    const double now = gameObject().GetScene().GetClock().Time();
    // Limits the work to once per second of the scene's clock, which is also what makes the
    // decrement below count seconds.
    if (now - _roundInfoUpdateTime < 1.0) {
        return;
    }
    _roundInfoUpdateTime = now;
    // Written before the decrement, so a timer of 30 is shown as 30 first and as 29 a second
    // later.
    RoundInfo->SetText("Раунд: " + std::to_string(_currentRound) + " Время: " + std::to_string(_roundTime));
    --_roundTime;
}

std::string BattlePanel::LocalUid() const {
    return _dependencies->LocalPlayerUid ? _dependencies->LocalPlayerUid() : std::string();
}

} // namespace TuvraClient::Battle
