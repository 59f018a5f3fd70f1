#pragma once

#include "battle/TurnData.h"
#include "network/IntPoint.h"
#include "network/responses/BattleStateResponse.h"
#include "platform/common/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM
namespace TuvraClient::UI {
class SpellPanel;
}

namespace TuvraClient::Battle {

// The client's model of the battle the player is in. Every message carrying a battle state switches
// the application into the battle state and reaches the views through UpdateState; the player's
// choices become turn, step and surrender requests. Taps on the field go to a spell waiting for its
// target (offered by the magic or the abilities panel) instead of their normal action. Main thread only.
class BattleController {
public:
    using Cell = Network::IntPoint;
    using BattleState = Network::Responses::BattleStateResponse;
    using Fighter = Network::Responses::Player;

    struct Dependencies {
        Network::SessionController& Session;
        UI::SpellPanel& MagicPanel;
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        // The application state shown during battles.
        Base::AppFSM::IAppState& BattleState;
        // When set, every message is ignored: the client takes part in no battle.
        bool DisableBattle = false;
        // Its abilities that need a cell or an enemy are served like the magic panel's spells.
        UI::SpellPanel* AbilsPanel = nullptr;
    };

    explicit BattleController(const Dependencies& dependencies);
    BattleController(const BattleController&) = delete;
    BattleController& operator=(const BattleController&) = delete;

    // A new battle state arrived.
    Platform::Event<const BattleState&> UpdateState;
    // The server answered a turn or a step: true when it accepted it.
    Platform::Event<bool> TurnSent;
    // A fighter was selected on the field.
    Platform::Event<const Fighter&> PlayerSelected;

    // Makes `player` the target of the next turn, hands it to a spell waiting for a fighter (or its cell
    // to a spell waiting for a cell), and tells PlayerSelected.
    void SelectPlayer(const Fighter& player);
    // Sends the turn against the selected fighter.
    void Turn(const TurnData& data);
    // Hands `cell` to a spell waiting for a cell, or else asks the server for a step there.
    void Move(Cell cell);
    // Hands `cell` to a spell waiting for a cell; without one an obstacle does nothing.
    void ObstacleClicked(Cell cell);
    void Capitulate();

    const std::optional<std::string>& BattleId() const { return _bid; }
    const std::optional<std::string>& SelectedPlayerId() const { return _selectedPlayerId; }

private:
    void OnMessageReceived(const Network::IncomingMessage& message);
    void OnBattleState(const Network::IncomingMessage& message);
    void ClearPendingSpells();
    void ServeSpells(UI::SpellPanel& panel);

    Network::SessionController& _sessionController;
    Base::AppFSM::ApplicationFSM& _applicationFsm;
    Base::AppFSM::IAppState& _battleState;
    bool _disableBattle;
    std::optional<std::string> _selectedPlayerId;
    std::optional<std::string> _bid;
    std::function<void(const std::string&)> _castToEnemy;
    std::function<void(Cell)> _castToCell;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
    std::vector<Platform::Event<std::function<void(Cell)>>::Subscription> _cellSpells;
    std::vector<Platform::Event<std::function<void(const std::string&)>>::Subscription> _enemySpells;
};

} // namespace TuvraClient::Battle
