/*
 * Runs the battle requests of logged-in players: starting a fight against another player or the
 * robber, choosing a turn, moving, surrendering and asking for the state. The two starting
 * handlers refuse a player who is fighting already, then build both fighters from the rules and
 * open the battle. The others reach their battle through NamedBattle, which also checks that the
 * player takes part. A helper that refuses has already sent the failed answer, so its null, empty
 * or false result means the handler just returns. A change is answered first and only then pushed
 * to the players.
 */
#include "network/requests/BattleRequests.h"
#include "network/requests/WorldRequests.h"
#include "platform/common/Log.h"
#include "server/battle/BattleStateView.h"
#include "server/battle/FighterFactory.h"
#include "server/battle/TurnChoice.h"
#include "server/game/BattleMessages.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/DecimalText.h"

#include <cmath>
#include <optional>
#include <string>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::AttackRequest;
using TuvraClient::Network::Requests::BattleStatusRequest;
using TuvraClient::Network::Requests::CapitulateRequest;
using TuvraClient::Network::Requests::MoveRequest;
using TuvraClient::Network::Requests::TurnRequest;

// Refusal texts, passed to Fail and sent in the answer's `err`; each belongs to one kind of check.
constexpr std::string_view TargetOffline = "Игрок не в сети";
constexpr std::string_view NotYourself = "Нельзя напасть на себя";
constexpr std::string_view OtherMap = "Игрок на другой карте";
constexpr std::string_view TooFar = "Игрок слишком далеко";
constexpr std::string_view AlreadyFighting = "Вы уже в бою";
constexpr std::string_view TargetFighting = "Игрок уже в бою";
constexpr std::string_view NoSuchBattle = "Такого боя нет";
constexpr std::string_view NotYourBattle = "Это не ваш бой";
constexpr std::string_view BadCell = "Неверная клетка";

void LogBattle(const Battle& battle, const std::string& what) {
    Platform::Log::Info("battle " + battle.Id() + ": " + what);
}

// Refuses, and gives false, when the player is in a battle already.
bool IsFree(CommandContext& context) {
    if (context.Server().Battles.FindByPlayer(context.Session().Player->Uid) != nullptr) {
        context.Fail(AlreadyFighting);
        return false;
    }
    return true;
}

// The other player when the attack may go ahead; otherwise the request has been refused.
std::optional<Account> AttackTarget(CommandContext& context, const std::string& uid) {
    // The first check that fails picks the message, so an offline player is reported as offline
    // even if a battle still holds them.
    ServerState& server = context.Server();
    const ClientSession* other = server.Players.FindByUid(uid);
    if (other == nullptr) {
        context.Fail(TargetOffline);
        return std::nullopt;
    }
    // The session found is the sender's own when the connections match; without this check one
    // player would stand on both sides.
    if (other->Connection == context.Connection()) {
        context.Fail(NotYourself);
        return std::nullopt;
    }
    const SpawnPlace& from = context.Session().Player->Spawn;
    const SpawnPlace& to = other->Player->Spawn;
    // Coordinates only compare within one map, so this has to come before the distance.
    if (from.Map != to.Map) {
        context.Fail(OtherMap);
        return std::nullopt;
    }
    // Straight-line distance over X and Z. With AttackDistance 5, offsets of 3 and 4 give exactly
    // 5 and pass; only a greater distance is refused.
    if (std::hypot(from.X - to.X, from.Z - to.Z) > server.Rules->Battle.AttackDistance) {
        context.Fail(TooFar);
        return std::nullopt;
    }
    if (server.Battles.FindByPlayer(uid) != nullptr) {
        context.Fail(TargetFighting);
        return std::nullopt;
    }
    // Returned as a copy, so the caller holds no pointer into the other player's session.
    return *other->Player;
}

// The answer first, then the opening state to everybody in the battle.
void Open(CommandContext& context, Battle& battle) {
    context.Succeed();
    SendBattleState(context.Server(), battle, "battle_init");
}

void HandleAttack(CommandContext& context) {
    // A request that does not convert throws here, before anything has started, and
    // GameServer::Run answers it.
    const AttackRequest request = context.Read<AttackRequest>();
    if (!IsFree(context)) {
        return;
    }
    // A missing `tid` is looked up as an empty uid and gets no message of its own.
    const std::optional<Account> target = AttackTarget(context, request.tid.value_or(""));
    if (!target) {
        return;
    }
    ServerState& server = context.Server();
    const BattleRules& rules = server.Rules->Battle;
    const Account& attacker = *context.Session().Player;
    // The battle belongs to Battles and only a reference comes back. The attacker is built with 0
    // and the target with 1.
    Battle& battle = server.Battles.Start(
        rules.PlayerBattleType, rules,
        {FighterFactory::ForPlayer(attacker, 0, rules), FighterFactory::ForPlayer(*target, 1, rules)},
        server.Clock.Now());
    LogBattle(battle, attacker.Login + " attacks " + target->Login);
    Open(context, battle);
}

// Reads nothing from the request: the opponent and the battle type come from the rules. The player
// is built with 0, as the attacker is in HandleAttack.
void HandleStartRobbery(CommandContext& context) {
    if (!IsFree(context)) {
        return;
    }
    ServerState& server = context.Server();
    const BattleRules& rules = server.Rules->Battle;
    const Account& player = *context.Session().Player;
    Battle& battle = server.Battles.Start(
        rules.Robber.BattleType, rules,
        {FighterFactory::ForPlayer(player, 0, rules), FighterFactory::ForRobber(rules)}, server.Clock.Now());
    LogBattle(battle, player.Login + " is attacked by the robber");
    Open(context, battle);
}

// The battle the request names, when the player fights in it; otherwise the request has been refused.
Battle* NamedBattle(CommandContext& context, const std::optional<std::string>& bid) {
    // A request without a `bid` and one naming an unknown battle are refused alike.
    Battle* battle = bid ? context.Server().Battles.Find(*bid) : nullptr;
    if (battle == nullptr) {
        context.Fail(NoSuchBattle);
        return nullptr;
    }
    // Knowing a battle's id is not enough to act in it or see its state. The pointer given back is
    // good only until the battle ends.
    if (battle->Find(context.Session().Player->Uid) == nullptr) {
        context.Fail(NotYourBattle);
        return nullptr;
    }
    return battle;
}

// Answers with the refusal when there is one; gives whether the request was done.
bool Done(CommandContext& context, const std::optional<std::string>& refusal) {
    // The sense is inverted: an empty optional means success, a text is the reason for refusing.
    if (refusal) {
        context.Fail(*refusal);
        return false;
    }
    context.Succeed();
    return true;
}

void HandleTurn(CommandContext& context) {
    const TurnRequest request = context.Read<TurnRequest>();
    Battle* battle = NamedBattle(context, request.bid);
    if (battle == nullptr) {
        return;
    }
    std::string error;
    // NamedBattle has just found this fighter, so the pointer is not null.
    const BattleFighter* self = battle->Find(context.Session().Player->Uid);
    // When the request makes no valid choice, Read gives nothing and leaves the reason in `error`.
    std::optional<TurnChoice> choice = TurnChoice::Read(request, error, self->LimitsLifted);
    if (!choice) {
        context.Fail(error);
        return;
    }
    // The order matters: Done answers the player before the round's result is pushed, and
    // AllChosen is asked only after an accepted choice, so a refused turn cannot set off the
    // round. The last choice fights the round at once instead of waiting for its time to run out.
    // FinishRound may end the battle, so nothing may use it afterwards.
    if (Done(context, battle->Choose(context.Session().Player->Uid, std::move(*choice))) &&
        battle->AllChosen()) {
        FinishRound(context.Server(), *battle);
    }
}

void HandleMove(CommandContext& context) {
    const MoveRequest request = context.Read<MoveRequest>();
    Battle* battle = NamedBattle(context, request.bid);
    if (battle == nullptr) {
        return;
    }
    // Coordinates come as text. "3" and "-3" pass, while a missing value, "3.5", " 3" or "+3"
    // gives nothing and refuses the move before the battle is touched.
    const std::optional<int> x = WholeNumber(request.x);
    const std::optional<int> y = WholeNumber(request.y);
    if (!x || !y) {
        context.Fail(BadCell);
        return;
    }
    ServerState& server = context.Server();
    // A move is pushed as soon as it succeeds; unlike a turn, it does not wait for the other
    // fighters' choices.
    if (Done(context, battle->Step(context.Session().Player->Uid, BattleCell{*x, *y}, server.Clock.Now()))) {
        SendBattleChange(server, *battle);
    }
}

void HandleCapitulate(CommandContext& context) {
    const CapitulateRequest request = context.Read<CapitulateRequest>();
    Battle* battle = NamedBattle(context, request.bid);
    if (battle == nullptr) {
        return;
    }
    ServerState& server = context.Server();
    const Account& player = *context.Session().Player;
    if (Done(context, battle->Capitulate(player.Uid, server.Clock.Now()))) {
        // Logged before SendBattleChange, which removes a finished battle and would leave `battle`
        // dangling.
        LogBattle(*battle, player.Login + " surrendered");
        SendBattleChange(server, *battle);
    }
}

void HandleStatus(CommandContext& context) {
    const BattleStatusRequest request = context.Read<BattleStatusRequest>();
    const Battle* battle = NamedBattle(context, request.bid);
    if (battle == nullptr) {
        return;
    }
    // Goes to the asking player alone, as the answer to the request, whereas SendBattleState
    // pushes a `cmd` to every online player in the battle.
    context.Answer(
        BattleStateView::For(*battle, context.Session().Player->Uid, context.Server().Clock.Now()));
}

} // namespace

// Every command here asks for a logged-in player. The handlers rely on that when they dereference
// the session's Player without checking it.
void AddBattleCommands(CommandTable& table) {
    table.Add("attack", CommandAccess::LoggedIn, HandleAttack);
    table.Add("start_robbery", CommandAccess::LoggedIn, HandleStartRobbery);
    table.Add("turn", CommandAccess::LoggedIn, HandleTurn);
    table.Add("move", CommandAccess::LoggedIn, HandleMove);
    table.Add("capitulate", CommandAccess::LoggedIn, HandleCapitulate);
    table.Add("status_battle", CommandAccess::LoggedIn, HandleStatus);
}

} // namespace TuvraServer
