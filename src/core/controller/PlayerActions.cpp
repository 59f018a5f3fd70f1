/*
 * Turns the local player's taps, button presses and action events into requests, dialogs and world
 * changes, and applies the server's answers to taking and scanning. A take or a scan spans several
 * calls, so the item id or scan result is kept in a member until the next step uses it. SetupUI
 * connects the overlay and map panel, and RestoreCraftState starts the clock that taps depend on.
 * Tick then runs the due waits and keeps automatic walking going.
 */
#include "core/controller/PlayerActions.h"

#include "characters/IActionSelector.h"
#include "characters/ILocalPlayerController.h"
#include "characters/IMapNavigationProvider.h"
#include "core/controller/DialogFlow.h"
#include "core/controller/IScreenRaycaster.h"
#include "core/controller/IWorldMap.h"
#include "core/controller/PlayerProfile.h"
#include "core/controller/RequestSender.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "map/objects/MapObjectBase.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "panels/dialogs/MessageButtonConfig.h"
#include "panels/map/IMapPanel.h"
#include "panels/overlay/ICraftProgress.h"
#include "panels/overlay/IProgressVisualizer.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/Clock.h"

namespace TuvraClient::Base {
namespace {

using Environment::Map::Object::MapObjectBase;
using Gameplay::TargetAction;
using Platform::Scene::Vector3;
namespace Requests = Network::Requests;

// The gathering a login answer's `work` names, or None.
TargetAction GatheringOf(const std::optional<std::string>& work) {
    // An empty optional equals neither name, so a login answer without work gives None.
    if (work == PlayerActions::ChoppingWork) {
        return TargetAction::ChopTree;
    }
    if (work == PlayerActions::DiggingWork) {
        return TargetAction::DigOre;
    }
    return TargetAction::None;
}

} // namespace

PlayerActions::PlayerActions(const Dependencies& dependencies)
    : _parts(dependencies), _taps({dependencies.LocalPlayer, dependencies.RemotePlayers, dependencies.Profile,
                                   dependencies.ActionSelector}),
      _robbery(
          {dependencies.Characters, dependencies.LocalPlayer, dependencies.Settings, dependencies.Sender}) {
    // The tap handler only reports that the gate was tapped; the dialog is opened from here.
    _subscriptions.Track(_taps.CastleGateTapped, [this] { ShowCastleDialog(); });
}

void PlayerActions::SetupUI(UI::IUIOverlay& uiOverlay, UI::IMapPanel& mapPanel) {
    // The overlay is kept by pointer and must outlive its use here. Until this call the pointer is
    // null, which the methods using it later check for.
    _uiOverlay = &uiOverlay;
    _subscriptions.Track(uiOverlay.MoveModeChanged, [this](bool running) { OnMoveModeChanged(running); });
    _subscriptions.Track(mapPanel.Teleported, [this](Network::IntPoint chunk) {
        // Gameplay is entered before the move. The panel gives a chunk here, so the world map has
        // to turn it into a position.
        _parts.AppFsm.ChangeState(_parts.States.Gameplay);
        _parts.LocalPlayer.Move(_parts.WorldMap.ChunkToWorldPos(chunk));
    });
    _subscriptions.Track(mapPanel.TeleportedTo, [this](Platform::Scene::Vector2 point) {
        // The panel's second axis is the ground's z: a point (12, -7) becomes (12, 0, -7). Unlike
        // the chunk teleport, this one leaves the application state alone.
        _parts.LocalPlayer.Move(Vector3(point.x, 0.0f, point.y));
    });
    _subscriptions.Track(uiOverlay.AutoMove, [this] { SwitchAutoMove(); });
    _subscriptions.Track(uiOverlay.StartScan, [this] { StartScan(); });
}

void PlayerActions::OnMoveModeChanged(bool running) {
    _parts.LocalPlayer.SetMoveMode(running);
    Requests::UserMessages::MoveMode mode;
    mode.msg->mode = running ? 1 : 0;
    _parts.Sender.Send(mode);
}

void PlayerActions::InputManagerOnActionTap(const Vector3& screenPosition) {
    // Taps are ignored until RestoreCraftState has set the spawn time, for TapGuardSeconds after
    // that, and in states other than gameplay. An ignored tap does not stop automatic walking
    // either.
    if (!_spawnTime || _parts.Clock.Time() - *_spawnTime < TapGuardSeconds ||
        !_parts.AppFsm.IsCurrent(_parts.States.Gameplay)) {
        return;
    }
    // An accepted tap takes control back from automatic walking, even when the ray hits nothing.
    _autoMove = false;
    _taps.Handle(_parts.Raycaster.RaycastAll(screenPosition), !_robbery.Chasing());
}

void PlayerActions::ShowCastleDialog() {
    _parts.Dialogs.ShowPausingDialog(CastleTitle,
                                     {{"В город", [this] { EnterTown(-1); }},
                                      {"Выход", [this] { ExitAct(); }},
                                      {"Отмена", [this] { _parts.Dialogs.ReturnToPrevState(); }}});
}

void PlayerActions::EnterTown(int town) {
    // A town of -1 leaves the request's field unset, while 3 is sent as the text "3".
    LeaveWorld(town == -1 ? std::nullopt : std::optional<std::string>(std::to_string(town)));
}

void PlayerActions::ExitAct() {
    LeaveWorld(std::nullopt);
}

void PlayerActions::LeaveWorld(std::optional<std::string> town) {
    Requests::ExitRequest exit;
    exit.town = std::move(town);
    // The exit request goes out ahead of the logout. The dialogs' Quit is used rather than
    // AppQuit, which would send a second logout.
    _parts.Sender.Send(exit);
    _parts.Sender.Send(Requests::LogoutRequest{});
    _parts.Dialogs.Quit();
}

void PlayerActions::OnPlayerTakeItem(const Vector3& target) {
    // The id is worked out from the ground position and kept, because OnGetAnswer receives only
    // the envelope and takes the id from here.
    _lastCollectedItemId = MapObjectBase::GetId(target.x, target.z);
}

void PlayerActions::OnGetAnswer(const Network::APIResponse& envelope) {
    const int itemId = _lastCollectedItemId;
    // Cleared before the checks, so a failed answer uses up the id too and a later answer cannot
    // announce an item that was not taken.
    _lastCollectedItemId = -1;
    if (!envelope.Success() || itemId == -1) {
        return;
    }
    Requests::UserMessages::ItemColleted collected;
    collected.msg->itemid = itemId;
    _parts.Sender.Send(collected);
    // The item is removed after a delay of 0.7, which leaves the pick-up visible.
    _parts.WorldMap.RemoveItem(itemId, IWorldMap::ItemTakeDelay);
}

void PlayerActions::StartScan() {
    const Vector3 position = _parts.LocalPlayer.Position();
    Requests::ScanRequest scan;
    scan.pos = {position.x, position.y, position.z};
    // Only the turn about the vertical axis is sent as the scan's direction.
    scan.dir = Platform::Scene::ToEuler(_parts.LocalPlayer.Rotation()).y;
    scan.id = _parts.LocalPlayer.Map();
    _parts.Sender.Send(scan);
}

void PlayerActions::OnScanAnswer(const Network::IncomingMessage& message) {
    // The answer is kept rather than applied at once: the found items are revealed by
    // OnScanCompleted, after the progress state has shown the search for the answer's tm.
    _scanResult = message.Read<Network::Responses::ScanResponse>();
    _parts.AppFsm.ChangeState(_parts.States.Progress);
    _parts.ProgressVisualizer.SetTitle("ИДЕТ\nПОИСК");
    _parts.ProgressVisualizer.SetTime(static_cast<float>(_scanResult->tm));
}

void PlayerActions::OnScanCompleted() {
    if (!_scanResult) {
        return;
    }
    // A row's second number is the ground plane's second axis, z.
    for (const auto& item : _scanResult->Items()) {
        _parts.WorldMap.RevealItem(MapObjectBase::GetId(item.x, item.y));
    }
    // Cleared only after the loop, which reads from the result. A further completion without a new
    // answer then does nothing.
    _scanResult.reset();
}

void PlayerActions::OnChopTree(const Vector3& target, int level, bool done) {
    // The tree is identified by its ground position, in the same way as taken and scanned items.
    const int id = MapObjectBase::GetId(target.x, target.z);
    Requests::UserMessages::CraftState state;
    state.msg->itemid = id;
    state.msg->level = level;
    state.msg->done = done ? 1 : 0;
    _parts.Sender.Send(state);
    // The local world changes in the same call, without waiting for an answer. A felled tree goes
    // at once, with no pick-up delay.
    if (done) {
        _parts.WorldMap.RemoveItem(id, 0.0f);
    } else {
        _parts.WorldMap.SetTreeLevel(id, level);
    }
}

void PlayerActions::LocalPlayerOnCraftStateChanged(bool crafting, float craftTm) {
    if (crafting) {
        // The timer is set before the bar is shown, and only at the start; when crafting ends, the
        // bar is just hidden.
        _parts.CraftProgress.SetTimer(craftTm);
    }
    _parts.CraftProgress.Show(crafting);
    if (_uiOverlay != nullptr) {
        // Scanning is not offered while crafting runs.
        _uiOverlay->ShowScanButton(!crafting);
    }
}

void PlayerActions::LocalPlayerOnMaxRunReached() {
    Platform::Log::Info("Temporary prevent fron running...");
    if (_uiOverlay == nullptr) {
        return;
    }
    _uiOverlay->FlipMoveMode();
    _uiOverlay->EnableMoveMode(false);
    // The switch stays disabled until RunDueWaits reaches this time: with a WalkTime of 15, a
    // limit reached at 100 is lifted at 115.
    _runEnabledAt = _parts.Clock.Time() + _parts.Profile.WalkTime;
}

void PlayerActions::ActionSelectorOnAttackPlayer(const std::string& uid) {
    Requests::AttackRequest attack;
    attack.tid = uid;
    _parts.Sender.Send(attack);
}

void PlayerActions::RestoreCraftState() {
    // One clock reading serves both the tap guard and the delayed resume, so both count from the
    // same moment.
    _spawnTime = _parts.Clock.Time();
    _restoreAt = *_spawnTime + RestoreDelay;
}

void PlayerActions::ResumeGathering() {
    const auto& craft = _parts.Profile.Craft;
    const TargetAction gathering = craft ? GatheringOf(craft->work) : TargetAction::None;
    if (gathering != TargetAction::None) {
        // The crafting flag is set even when there is no character yet; only the target needs one.
        // The target is the spawn position from the login answer.
        _parts.LocalPlayer.SetCrafting(true);
        if (Gameplay::CharController* character = _parts.LocalPlayer.CharacterController()) {
            character->SetTarget(_parts.Profile.SpawnPosition, gathering, false);
        }
    }
    // This also runs when nothing is resumed, and without craft data it sets the timer to zero.
    _parts.CraftProgress.SetTimer(craft ? craft->tmr : 0.0f);
}

void PlayerActions::Tick() {
    RunDueWaits();
    UpdateAutoMove();
}

void PlayerActions::RunDueWaits() {
    const double now = _parts.Clock.Time();
    if (_restoreAt && now >= *_restoreAt) {
        // Each wait is cleared before its action runs, so it fires once, and a new wait set by
        // that action would be kept. The two waits are independent and can both fall due in one
        // frame.
        _restoreAt.reset();
        ResumeGathering();
    }
    if (_runEnabledAt && now >= *_runEnabledAt) {
        _runEnabledAt.reset();
        if (_uiOverlay != nullptr) {
            _uiOverlay->EnableMoveMode(true);
        }
    }
}

void PlayerActions::UpdateAutoMove() {
    auto& player = _parts.LocalPlayer;
    // A new point is requested only when the player has no current action, so each step ends
    // before the next begins and other actions are not interrupted.
    if (!_autoMove || player.CurrentAction() != TargetAction::None) {
        return;
    }
    if (const auto next = _parts.Navigation.GetNextPoint(player.Position(), player.Forward())) {
        player.SetTarget(*next, TargetAction::Move, false, 0.0f);
    } else {
        // With no further point, automatic walking switches itself off instead of asking again
        // every frame.
        _autoMove = false;
    }
}

} // namespace TuvraClient::Base
