// The spells of a battle: Battle's casting half.
#include "server/battle/Battle.h"

#include <algorithm>

namespace TuvraServer {

namespace {

constexpr std::string_view NotInBattle = "Вы не участвуете в этом бою";
constexpr std::string_view AlreadyOut = "Вы выбыли из боя";
constexpr std::string_view NoMana = "Не хватает маны";
constexpr std::string_view NoCastsLeft = "В этом бою это заклинание больше не применить";
constexpr std::string_view NobodyOnCell = "На этой клетке никого нет";
constexpr std::string_view NoCell = "Выберите клетку";
constexpr std::string_view NoSuchEnemy = "Такого противника нет";
constexpr std::string_view NoEnemy = "Противников не осталось";
constexpr std::string_view NoPet = "У вас нет питомца";
constexpr std::string_view BadTactic = "Такой тактики нет";
// Cast checks the chosen tactic against this count before Affect uses it as an index into
// TacticNames. The tables in Battle.cpp's TacticBonus have four entries as well and must grow
// along with it.
constexpr int Tactics = 4;

const char* const TacticNames[Tactics] = {"обычную", "защитную", "атакующую", "яростную"};

std::string Name(const BattleFighter& fighter) {
    return "<color=red>" + fighter.Nick + "</color>";
}

std::string HealthOf(const BattleFighter& fighter) {
    return "(" + std::to_string(fighter.Health) + "/" + std::to_string(fighter.MaxHealth) + ")";
}

} // namespace

// Casts are counted per spell key on the fighter: with 3 uses and 2 casts made, 1 is left.
// Somebody who is not in the battle gets the full number.
int Battle::CastsLeft(std::string_view fighter, const BattleSpell& spell) const {
    if (spell.Uses < 0) {
        return -1;
    }
    const BattleFighter* caster = Find(fighter);
    if (caster == nullptr) {
        return spell.Uses;
    }
    const auto cast = caster->Casts.find(spell.Key);
    return std::max(0, spell.Uses - (cast == caster->Casts.end() ? 0 : cast->second));
}

// First means first in the order the fighters were given to the battle, not the nearest on the
// field.
BattleFighter* Battle::FirstEnemyOf(const BattleFighter& fighter) {
    const auto first = std::find_if(_fighters.begin(), _fighters.end(), [&fighter](const BattleFighter& f) {
        return !f.Out && f.Side != fighter.Side;
    });
    return first == _fighters.end() ? nullptr : &*first;
}

// Changes nothing, so Cast can call it before taking payment. The variant holds either a fighter
// to affect or the refusal text, never a null pointer, which is why Cast dereferences the fighter
// without a check.
std::variant<BattleFighter*, std::string> Battle::SpellTarget(BattleFighter& caster, const BattleSpell& spell,
                                                              const SpellAim& aim) {
    switch (spell.Aim) {
    case BattleSpell::Target::Cell: {
        if (!aim.Cell) {
            return std::string(NoCell);
        }
        // Sides are not compared, so a spell aimed at a cell reaches whoever stands there, an ally
        // or the caster included.
        const auto standing =
            std::find_if(_fighters.begin(), _fighters.end(),
                         [&aim](const BattleFighter& f) { return !f.Out && f.At == *aim.Cell; });
        if (standing == _fighters.end()) {
            return std::string(NobodyOnCell);
        }
        return &*standing;
    }
    case BattleSpell::Target::Enemy: {
        BattleFighter* enemy = Standing(aim.Enemy);
        if (enemy == nullptr || enemy->Side == caster.Side) {
            return std::string(NoSuchEnemy);
        }
        return enemy;
    }
    case BattleSpell::Target::FirstEnemy: {
        BattleFighter* enemy = FirstEnemyOf(caster);
        if (enemy == nullptr) {
            return std::string(NoEnemy);
        }
        return enemy;
    }
    case BattleSpell::Target::Pet:
        return std::string(NoPet);
    case BattleSpell::Target::Self:
        break;
    }
    return &caster;
}

std::optional<std::string> Battle::Cast(std::string_view fighter, const BattleSpell& spell,
                                        const SpellAim& aim, TimePoint now) {
    if (Find(fighter) == nullptr) {
        return std::string(NotInBattle);
    }
    BattleFighter* caster = Standing(fighter);
    if (caster == nullptr) {
        return std::string(AlreadyOut);
    }
    if (caster->Mana < spell.Mana) {
        return std::string(NoMana);
    }
    // Compared with 0 exactly because -1 means no limit and must pass.
    if (CastsLeft(fighter, spell) == 0) {
        return std::string(NoCastsLeft);
    }
    if (spell.Does == BattleSpell::Effect::Tactic && (aim.Tactic < 0 || aim.Tactic >= Tactics)) {
        return std::string(BadTactic);
    }
    auto target = SpellTarget(*caster, spell, aim);
    if (auto* refusal = std::get_if<std::string>(&target)) {
        return std::move(*refusal);
    }
    // Every refusal has returned by now, so a refused cast costs neither mana nor a use.
    caster->Mana -= spell.Mana;
    ++caster->Casts[spell.Key];
    Affect(*caster, *std::get<BattleFighter*>(target), spell, aim, now);
    // The fallen go out at once rather than at the end of the round, so a fighter felled by a
    // spell does not strike back as one felled by a hit does. A cast may thus end the battle in
    // mid-round; otherwise the round goes on with its turns and its time unchanged.
    TakeOutTheFallen(now);
    EndIfDecided(now);
    return std::nullopt;
}

void Battle::Affect(BattleFighter& caster, BattleFighter& target, const BattleSpell& spell,
                    const SpellAim& aim, TimePoint now) {
    const std::string cast = Name(caster) + " применяет «" + spell.Name + "»";
    switch (spell.Does) {
    case BattleSpell::Effect::Damage:
        // Health stops at 0 but the log shows the full power: 10 against 3 health reads -10 with 0
        // left. Healing is logged the same way when it is cut off at the maximum.
        target.Health = std::max(0, target.Health - spell.Power);
        Write(now, cast + " на " + Name(target) + ": <color=orange>-" + std::to_string(spell.Power) +
                       "</color> " + HealthOf(target));
        break;
    case BattleSpell::Effect::Heal:
        target.Health = std::min(target.MaxHealth, target.Health + spell.Power);
        Write(now, cast + " на " + Name(target) + ": <color=green>+" + std::to_string(spell.Power) +
                       "</color> " + HealthOf(target));
        break;
    case BattleSpell::Effect::Freeze:
        // Freezes do not add up; the longer one stands, so a new 1 leaves a remaining 2 as it is.
        // The current round counts as the first, since ResolveRound checks the number before
        // StartRound lowers it.
        target.FrozenRounds = std::max(target.FrozenRounds, spell.Rounds);
        Write(now, cast + ": " + Name(target) + " <color=cyan>скован льдом</color>");
        break;
    case BattleSpell::Effect::LiftLimits:
        // StartRound clears this, so it lasts only for the round it was cast in.
        target.LimitsLifted = true;
        Write(now, cast + ": в этом раунде без ограничений ударов и блоков");
        break;
    case BattleSpell::Effect::Tactic:
        // Unlike the lifted limits, the tactic outlasts the round: it shapes damage in TacticBonus
        // until another cast changes it.
        target.Tactic = aim.Tactic;
        Write(now, cast + " и выбирает " + TacticNames[aim.Tactic] + " тактику");
        break;
    }
}

} // namespace TuvraServer
