/*
 * Lists the player's spells and casts them, as a town teleport or as a move in a battle. A cast
 * arrives either as a "cast" request or as the use of a battle book entry; both find the spell,
 * check that the player knows it and meet in CastKnown, which asks MagicList for a refusal and
 * then hands over to the teleport or the battle. A teleport changes the session's own account in
 * place, so later requests see the new mana and position. Each path through a cast ends in one
 * answer.
 */
#include "server/game/MagicCommands.h"

#include "network/requests/BagRequests.h"
#include "platform/common/Log.h"
#include "server/game/BattleMessages.h"
#include "server/game/CommandContext.h"
#include "server/game/Commands.h"
#include "server/game/DecimalText.h"
#include "server/magic/MagicList.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraServer {

namespace {

constexpr std::string_view UnknownSpell = "Такого заклинания нет";
constexpr std::string_view UnknownTown = "Такого города нет";
constexpr std::string_view BadCell = "Неверная клетка";

// Every form of the "cast" request at once: the spell, and whichever target the form names.
struct CastOrder {
    // The optional fields tell an absent target from a given one, so one struct reads a teleport
    // and a battle cast alike.
    std::optional<std::string> cid;
    std::optional<std::string> x;
    std::optional<std::string> y;
    std::optional<std::string> toid;
    std::optional<std::string> town;
    int tactic = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cid", &CastOrder::cid),   Field("x", &CastOrder::x),
                          Field("y", &CastOrder::y),       Field("toid", &CastOrder::toid),
                          Field("town", &CastOrder::town), Field("tactic", &CastOrder::tactic)};
    }
};

// Items are filled in only when asked for, as the spell list does; a cast leaves them empty. The
// battle may be null, so it has to be tested before use.
MagicList::Caster CasterOf(CommandContext& context, bool withItems) {
    ServerState& server = context.Server();
    const Account& player = *context.Session().Player;
    MagicList::Caster caster{player, server.Battles.FindByPlayer(player.Uid), {}};
    if (withItems && server.Inventory) {
        // A bag that cannot be read is logged and taken as empty, so the spell list is still
        // answered.
        try {
            caster.Items = server.Inventory->Items(player.Login);
        } catch (const std::exception& error) {
            Platform::Log::Error("magic: the bag of " + player.Login + " could not be read: " + error.what());
        }
    }
    return caster;
}

void HandleMagic(CommandContext& context) {
    const GameRules& rules = *context.Server().Rules;
    context.Answer(MagicList::For(rules.Spells, rules.Items, CasterOf(context, true)));
}

// The player stands in the town from now on, and the next login starts there with the mana it cost.
void Teleport(CommandContext& context, const SpellKind& spell, const std::optional<std::string>& number) {
    ServerState& server = context.Server();
    const Town* town = server.Rules->Spells.FindTown(number.value_or(""));
    // Checked before anything changes, so an unknown town costs no mana.
    if (town == nullptr) {
        context.Fail(UnknownTown);
        return;
    }
    Account& player = *context.Session().Player;
    player.Mana -= spell.Mana();
    player.Spawn = town->Place;
    // Both calls are given the account, so they come after its mana and place have been set.
    server.PlayerMoved(player);
    server.StoreCondition(player);
    Platform::Log::Info("magic: " + player.Login + " teleports to " + town->Name);
    context.Succeed();
}

void CastInBattle(CommandContext& context, const SpellKind& spell, const CastOrder& order, Battle& battle) {
    SpellAim aim;
    aim.Enemy = order.toid.value_or("");
    aim.Tactic = order.tactic;
    // The coordinates are read only for a spell aimed at a cell; with another aim they are
    // ignored, even when malformed.
    if (spell.Battle.Aim == BattleSpell::Target::Cell) {
        const std::optional<int> x = WholeNumber(order.x);
        const std::optional<int> y = WholeNumber(order.y);
        if (!x || !y) {
            context.Fail(BadCell);
            return;
        }
        aim.Cell = BattleCell{*x, *y};
    }
    ServerState& server = context.Server();
    // A value here is the reason the battle turned the cast down, and then no battle change is
    // sent. After an accepted cast the caster's own answer goes first and the change follows.
    if (const auto refusal =
            battle.Cast(context.Session().Player->Uid, spell.Battle, aim, server.Clock.Now())) {
        context.Fail(*refusal);
        return;
    }
    context.Succeed();
    SendBattleChange(server, battle);
}

// Casts `spell`, which the player knows, once the state allows it.
void CastKnown(CommandContext& context, const SpellKind& spell, const CastOrder& order) {
    const MagicList::Caster caster = CasterOf(context, false);
    if (const auto refusal = MagicList::Refusal(spell, caster)) {
        context.Fail(*refusal);
        return;
    }
    // The town is the one part of the order a teleport uses; a spell without this flag goes to the
    // battle with its target and tactic.
    if (spell.Teleport) {
        Teleport(context, spell, order.town);
        return;
    }
    // A battle spell may be cast only in a battle, which the refusal has made sure of.
    CastInBattle(context, spell, order, *context.Server().Battles.FindByPlayer(caster.Player.Uid));
}

void HandleCast(CommandContext& context) {
    const CastOrder order = context.Read<CastOrder>();
    const SpellKind* spell = context.Server().Rules->Spells.Find(order.cid.value_or(""));
    // A spell that does not exist and one the player has not learned get the same answer. The null
    // test has to come first, since Knows is given the dereferenced spell.
    if (spell == nullptr || !SpellCatalog::Knows(*spell, context.Session().Player->Spells)) {
        context.Fail(UnknownSpell);
        return;
    }
    CastKnown(context, *spell, order);
}

} // namespace

bool UseBattleMagic(CommandContext& context, const std::string& itemId) {
    const std::optional<std::string_view> pid = MagicList::PidOfBattleMagicItem(itemId);
    const SpellKind* spell = pid ? context.Server().Rules->Spells.Find(std::string(*pid)) : nullptr;
    // Null covers both an id that is not battle magic and a pid with no spell behind it. A known
    // spell of another list also gives false, which leaves the request for the caller to answer.
    if (spell == nullptr || spell->In != SpellKind::List::BattleBook ||
        !SpellCatalog::Knows(*spell, context.Session().Player->Spells)) {
        return false;
    }
    // The empty order names no target and keeps tactic 0. The result is true even when CastKnown
    // refuses, because the refusal has already answered the request.
    CastKnown(context, *spell, CastOrder{});
    return true;
}

// LoggedIn access is a precondition of both handlers: they dereference the session's player
// without testing it.
void AddMagicCommands(CommandTable& table) {
    table.Add("magic", CommandAccess::LoggedIn, HandleMagic);
    table.Add("cast", CommandAccess::LoggedIn, HandleCast);
}

} // namespace TuvraServer
