/*
 * Links the battle's user interface with the server. Taps and turn choices become requests that
 * carry the current battle id, and incoming messages become the events TurnSent and UpdateState. A
 * spell panel can leave a callback waiting for a target, and the next tap on a fighter, cell or
 * obstacle then goes to that callback. A new battle state replaces the battle id and drops both
 * the selected player and the waiting spells, so choices made against the old state do not carry
 * over.
 */
#include "battle/BattleController.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/BattleRequests.h"
#include "network/session/SessionController.h"
#include "panels/magic/SpellPanel.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"

#include <array>
#include <string_view>

namespace TuvraClient::Battle {
namespace {

using Network::Requests::TurnRequest;
using Slot = std::optional<std::string> TurnRequest::*;
// The two slots of one hand and kind: the first part chosen goes to slot 0, the second to slot 1.
using HandSlots = std::array<Slot, 2>;

// Pointers to members let FillHand serve all four hand and kind pairs; the first digit in a name
// is the hand, the second the slot.
constexpr HandSlots LeftHits{&TurnRequest::at00, &TurnRequest::at01};
constexpr HandSlots RightHits{&TurnRequest::at10, &TurnRequest::at11};
constexpr HandSlots LeftBlocks{&TurnRequest::bl00, &TurnRequest::bl01};
constexpr HandSlots RightBlocks{&TurnRequest::bl10, &TurnRequest::bl11};

// The slot alternates, so a third part chosen overwrites the first and a fourth the second: at most two
// parts per hand and kind reach the server.
void FillHand(TurnRequest& request, const HandSlots& slots, const TurnData::Parts& parts) {
    // Parts are sent by number counted from 1. With parts 1, 3 and 4 chosen, slot 0 takes "1",
    // slot 1 takes "3", and "4" then replaces "1". With none chosen both slots stay unset.
    std::size_t slot = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]) {
            request.*slots[slot] = std::to_string(i + 1);
            slot = 1 - slot;
        }
    }
}

// The state arrives either pushed under one of four commands or as the answer to a status_battle
// request; that answer counts only when it succeeded.
bool CarriesBattleState(const Network::APIResponse& envelope) {
    constexpr std::array<std::string_view, 4> StateCommands{"battle_init", "battle_event", "battle_end",
                                                            "battle_update"};
    for (std::string_view command : StateCommands) {
        if (envelope.cmd == command) {
            return true;
        }
    }
    return envelope.a == "status_battle" && envelope.Success();
}

} // namespace

BattleController::BattleController(const Dependencies& dependencies)
    : _sessionController(dependencies.Session), _applicationFsm(dependencies.ApplicationFsm),
      _battleState(dependencies.BattleState), _disableBattle(dependencies.DisableBattle) {
    // The returned handle is kept in a member because the handler captures this and must not
    // outlast the controller.
    _messages = _sessionController.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
    ServeSpells(dependencies.MagicPanel);
    if (dependencies.AbilsPanel != nullptr) {
        ServeSpells(*dependencies.AbilsPanel);
    }
}

void BattleController::ServeSpells(UI::SpellPanel& panel) {
    // Both panels fill the same two pending callbacks, so a later choice of the same kind replaces
    // the earlier one, whichever panel it came from.
    _cellSpells.push_back(panel.SelectCellToCast.SubscribeScoped(
        [this](std::function<void(Cell)> cast) { _castToCell = std::move(cast); }));
    _enemySpells.push_back(panel.SelectEnemyToCast.SubscribeScoped(
        [this](std::function<void(const std::string&)> cast) { _castToEnemy = std::move(cast); }));
}

void BattleController::SelectPlayer(const Fighter& player) {
    _selectedPlayerId = player.id;
    // An enemy spell takes precedence when both kinds are waiting. The callback is not cleared
    // here; that happens on a cast answer or the next battle state.
    if (_castToEnemy) {
        _castToEnemy(player.id.value_or(""));
    } else if (_castToCell) {
        // The fighter stands over its cell and takes the tap: a cell spell is aimed at that cell.
        _castToCell(Cell{player.x, player.y});
    }
    PlayerSelected.Raise(player);
}

void BattleController::Turn(const TurnData& data) {
    TurnRequest request;
    // Empty when nobody has been selected since the last battle state.
    request.enemy = _selectedPlayerId;
    request.bid = _bid;
    FillHand(request, LeftHits, data.LeftHit);
    FillHand(request, RightHits, data.RightHit);
    FillHand(request, LeftBlocks, data.LeftBlock);
    FillHand(request, RightBlocks, data.RightBlock);
    _sessionController.SendMsg(request.ToString());
}

void BattleController::Move(Cell cell) {
    // A waiting cell spell uses up the tap, so aiming at a cell does not also send a move.
    if (_castToCell) {
        _castToCell(cell);
        return;
    }
    Network::Requests::MoveRequest request;
    request.bid = _bid;
    request.x = std::to_string(cell.x);
    request.y = std::to_string(cell.y);
    _sessionController.SendMsg(request.ToString());
}

void BattleController::ObstacleClicked(Cell cell) {
    // Without a waiting spell the tap does nothing: no move is requested onto an obstacle.
    if (_castToCell) {
        _castToCell(cell);
    }
}

void BattleController::Capitulate() {
    Network::Requests::CapitulateRequest request;
    request.bid = _bid;
    _sessionController.SendMsg(request.ToString());
}

void BattleController::OnMessageReceived(const Network::IncomingMessage& message) {
    // With battles disabled every message is dropped, including turn and cast answers.
    if (_disableBattle) {
        return;
    }
    try {
        const Network::APIResponse& envelope = message.Envelope();
        // The three checks are independent, so one message can carry a state and also answer a
        // turn.
        if (CarriesBattleState(envelope)) {
            OnBattleState(message);
        }
        if (envelope.a == "move" || envelope.a == "turn") {
            // A refused move or turn is reported too, with false, so listeners learn of both
            // outcomes.
            TurnSent.Raise(envelope.Success());
        }
        // Success is not checked: a refused cast also ends the aiming, and the spell has to be
        // chosen again.
        if (envelope.a == "cast") {
            ClearPendingSpells();
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Battle: a message could not be read: ") + error.what());
    }
}

// The state is read before the switch, so a state that cannot be read leaves the application where it is.
void BattleController::OnBattleState(const Network::IncomingMessage& message) {
    const BattleState state = message.Read<BattleState>();
    // Later states of a running battle arrive while the battle state is already current, and it is
    // not entered again. Entering comes before UpdateState is raised, so a listener that
    // subscribes on entry hears this first state as well.
    if (!_applicationFsm.IsCurrent(_battleState)) {
        _applicationFsm.ChangeState(_battleState);
    }
    _selectedPlayerId.reset();
    // Turn, Move and Capitulate send this id, so it is stored before listeners of UpdateState can
    // react by calling them.
    _bid = state.bid;
    UpdateState.Raise(state);
    ClearPendingSpells();
}

void BattleController::ClearPendingSpells() {
    _castToEnemy = nullptr;
    _castToCell = nullptr;
}

} // namespace TuvraClient::Battle
