/*
 * Runs the rounds of a battle: turns are stored as they arrive and all strikes are worked out
 * together in ResolveRound. Choose only records a turn, while Step and Capitulate act at once.
 * ResolveRound strikes, takes out the fallen, counts absences and moves the server's fighters,
 * then either the battle ends or StartRound clears the per-round state. Fighters who are out stay
 * in the list with Out set, so Find still sees them and Standing does not; asking both tells a
 * stranger from a fallen fighter.
 */
#include "server/battle/Battle.h"

#include "server/battle/RobberTactics.h"
#include "server/game/ServerClock.h"

#include <algorithm>
#include <utility>

namespace TuvraServer {

namespace {

constexpr std::string_view NotInBattle = "Вы не участвуете в этом бою";
constexpr std::string_view AlreadyOut = "Вы выбыли из боя";
constexpr std::string_view AlreadyStepped = "Шаг в этом раунде уже сделан";
constexpr std::string_view NotNextCell = "Шагнуть можно только на соседнюю клетку";
constexpr std::string_view CellTaken = "Эта клетка занята";
constexpr std::string_view NoSurrender = "В этом бою сдаться нельзя";

std::string Name(const BattleFighter& fighter) {
    return "<color=red>" + fighter.Nick + "</color>";
}

// Damage an unblocked hit gains from the attacker's tactic (attack, aggressive) and from the target's
// (defence takes less, aggressive takes more).
int TacticBonus(const BattleFighter& attacker, const BattleFighter& target) {
    // Both tables are indexed by tactic 0 to 3, and the clamp keeps other values inside them.
    // Tactic 3 against tactic 3 adds 4 + 2 = 6; tactic 2 against tactic 1 adds 2 - 2 = 0.
    constexpr int Dealt[] = {0, 0, 2, 4};
    constexpr int Taken[] = {0, -2, 0, 2};
    const auto index = [](int tactic) { return static_cast<std::size_t>(std::clamp(tactic, 0, 3)); };
    return Dealt[index(attacker.Tactic)] + Taken[index(target.Tactic)];
}

} // namespace

Battle::Battle(std::string id, int type, const BattleRules& rules, std::vector<BattleFighter> fighters,
               TimePoint now, std::uint32_t seed)
    : _id(std::move(id)), _type(type), _rules(rules),
      _field(rules.FieldWidth, rules.FieldHeight, rules.Obstacles), _fighters(std::move(fighters)),
      _random(seed) {
    std::string names;
    for (const BattleFighter& fighter : _fighters) {
        names += (names.empty() ? "" : " против ") + Name(fighter);
    }
    Write(now, "Бой начался: " + names + ".");
    StartRound(now);
}

int Battle::SecondsLeft(TimePoint now) const {
    if (now >= _roundEndsAt) {
        return 0;
    }
    // Rounding up keeps a running round from showing 0: with 1.2 seconds left this gives 2.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(_roundEndsAt - now).count());
}

const BattleFighter* Battle::Find(std::string_view id) const {
    const auto found =
        std::find_if(_fighters.begin(), _fighters.end(), [id](const BattleFighter& f) { return f.Id == id; });
    return found == _fighters.end() ? nullptr : &*found;
}

BattleFighter* Battle::Standing(std::string_view id) {
    const auto found = std::find_if(_fighters.begin(), _fighters.end(),
                                    [id](const BattleFighter& f) { return f.Id == id && !f.Out; });
    return found == _fighters.end() ? nullptr : &*found;
}

std::optional<std::string> Battle::Choose(std::string_view fighter, TurnChoice choice) {
    if (Find(fighter) == nullptr) {
        return std::string(NotInBattle);
    }
    BattleFighter* chooser = Standing(fighter);
    if (chooser == nullptr) {
        return std::string(AlreadyOut);
    }
    // The client may name its own fighter (a tap on it selects it) or one who has just fallen: the hits
    // then go to the first enemy standing, as when it names nobody.
    const BattleFighter* enemy = Standing(choice.Enemy);
    if (enemy == nullptr || enemy->Side == chooser->Side) {
        choice.Enemy.clear();
    }
    chooser->Turn = std::move(choice);
    return std::nullopt;
}

// Fighters who are out do not hold their cell, so others may step onto it.
bool Battle::IsTaken(BattleCell cell) const {
    return std::any_of(_fighters.begin(), _fighters.end(),
                       [cell](const BattleFighter& f) { return !f.Out && f.At == cell; });
}

std::optional<std::string> Battle::Step(std::string_view fighter, BattleCell to, TimePoint now) {
    if (Find(fighter) == nullptr) {
        return std::string(NotInBattle);
    }
    BattleFighter* walker = Standing(fighter);
    if (walker == nullptr) {
        return std::string(AlreadyOut);
    }
    if (walker->Stepped) {
        return std::string(AlreadyStepped);
    }
    if (!BattleField::AreNeighbours(walker->At, to)) {
        return std::string(NotNextCell);
    }
    if (!_field.IsOpen(to) || IsTaken(to)) {
        return std::string(CellTaken);
    }
    walker->At = to;
    walker->Stepped = true;
    Write(now, Name(*walker) + " делает шаг");
    return std::nullopt;
}

std::optional<std::string> Battle::Capitulate(std::string_view fighter, TimePoint now) {
    if (Find(fighter) == nullptr) {
        return std::string(NotInBattle);
    }
    BattleFighter* loser = Standing(fighter);
    if (loser == nullptr) {
        return std::string(AlreadyOut);
    }
    if (_type == 12) {
        return std::string(NoSurrender);
    }
    loser->Out = true;
    Write(now, Name(*loser) + " сдаётся");
    EndIfDecided(now);
    return std::nullopt;
}

// Fighters the server plays are left out of the wait because they get their turn only inside
// ResolveRound; waiting for them would hold every round until its time ran out.
bool Battle::AllChosen() const {
    return std::all_of(_fighters.begin(), _fighters.end(), [](const BattleFighter& f) {
        return f.Out || f.IsServerPlayed() || f.Turn.has_value();
    });
}

// The attacker must have a turn, since it is dereferenced unchecked: ResolveRound skips attackers
// without one, and LetServerStep runs after LetServerPlay has given one to each standing server
// fighter. The named enemy is looked up again here because a spell or a surrender may have taken
// it out since the choice was made.
BattleFighter* Battle::TargetOf(const BattleFighter& attacker) {
    if (BattleFighter* named = Standing(attacker.Turn->Enemy);
        named != nullptr && named->Side != attacker.Side) {
        return named;
    }
    return FirstEnemyOf(attacker);
}

void Battle::Strike(BattleFighter& attacker, const PartChoice& hit, TimePoint now) {
    BattleFighter* target = TargetOf(attacker);
    if (target == nullptr) {
        return;
    }
    // Parts count from 1, hence the - 1 for names and wounds, while Hand indexes the attacker's
    // hands directly.
    const std::string& part = _rules.PartNames[static_cast<std::size_t>(hit.Part - 1)];
    if (target->Turn && target->Turn->Covers(hit.Part)) {
        Write(now, Name(*target) + " <color=green>блокирует</color> удар " + Name(attacker) + " в " + part);
        return;
    }
    int& wound = target->Wounds[static_cast<std::size_t>(hit.Part - 1)];
    // An unblocked hit worsens the wound even when the damage below comes to 0; the wound stops
    // growing at WorstWound.
    wound = std::min(wound + 1, _rules.WorstWound);
    // A defending target can push the sum below zero: hand damage 1 with tactic 0 against tactic 1
    // gives 1 - 2 = -1. Without the floor such a hit would add health.
    const int damage = std::max(0, attacker.Hands[static_cast<std::size_t>(hit.Hand)].Damage +
                                       TacticBonus(attacker, *target));
    target->Health = std::max(0, target->Health - damage);
    Write(now, Name(attacker) + " бьёт " + Name(*target) + " в " + part + ": <color=orange>-" +
                   std::to_string(damage) + "</color> (" + std::to_string(target->Health) + "/" +
                   std::to_string(target->MaxHealth) + ")");
}

void Battle::LetServerPlay() {
    for (BattleFighter& fighter : _fighters) {
        if (!fighter.Out && fighter.IsServerPlayed()) {
            fighter.Turn = RobberTactics::ChooseTurn(_random);
        }
    }
}

// The server's fighters close in on their enemy unless they have stepped this round already.
void Battle::LetServerStep(TimePoint now) {
    // Each step changes At at once, so the next fighter in the loop finds the new cell taken and
    // two of them cannot land on the same one.
    for (BattleFighter& fighter : _fighters) {
        if (fighter.Out || !fighter.IsServerPlayed() || fighter.Stepped) {
            continue;
        }
        const BattleFighter* enemy = TargetOf(fighter);
        if (enemy == nullptr) {
            continue;
        }
        const auto step = RobberTactics::StepToward(_field, fighter.At, enemy->At,
                                                    [this](BattleCell cell) { return IsTaken(cell); });
        if (step) {
            fighter.At = *step;
            Write(now, Name(fighter) + " делает шаг");
        }
    }
}

void Battle::CountMissedRounds(const Presence& isOnline, TimePoint now) {
    for (BattleFighter& fighter : _fighters) {
        if (fighter.Out || fighter.IsServerPlayed()) {
            continue;
        }
        // Only a round with neither a turn nor a connected player counts, and one round that does
        // not count sets the tally back to 0. With a limit of 3, two misses, a turn and two more
        // misses leave the fighter in.
        const bool missed = !fighter.Turn && !isOnline(fighter);
        fighter.MissedRounds = missed ? fighter.MissedRounds + 1 : 0;
        if (fighter.MissedRounds >= _rules.MissedRoundsToLose) {
            fighter.Out = true;
            Write(now, Name(fighter) + " покидает бой");
        }
    }
}

void Battle::TakeOutTheFallen(TimePoint now) {
    for (BattleFighter& fighter : _fighters) {
        if (!fighter.Out && fighter.Health <= 0) {
            fighter.Out = true;
            Write(now, Name(fighter) + " погибает");
        }
    }
}

void Battle::ResolveRound(TimePoint now, const Presence& isOnline) {
    if (_over) {
        return;
    }
    // Must come before the strikes: a server fighter without a turn would neither hit nor block.
    LetServerPlay();
    Write(now, "Раунд " + std::to_string(_round) + ":");
    // Everybody strikes from where the round began: a fighter felled in it still hits back.
    for (BattleFighter& attacker : _fighters) {
        // Being frozen stops a fighter's own hits only; Strike still honours the blocks in its
        // turn.
        if (attacker.Out || !attacker.Turn || attacker.FrozenRounds > 0) {
            continue;
        }
        for (const PartChoice& hit : attacker.Turn->Hits) {
            Strike(attacker, hit, now);
        }
    }
    // Out is set only after all strikes, which is what lets a fighter at 0 health finish its hits
    // and keep drawing those aimed at it. Absences are counted next, while the turns are still
    // there to be read, and the end is decided last, so that fallen and absent fighters both count
    // towards it.
    TakeOutTheFallen(now);
    CountMissedRounds(isOnline, now);
    LetServerStep(now);
    EndIfDecided(now);
    if (!_over) {
        StartRound(now);
    }
}

bool Battle::HasStanding(int side) const {
    return std::any_of(_fighters.begin(), _fighters.end(),
                       [side](const BattleFighter& f) { return !f.Out && f.Side == side; });
}

std::optional<int> Battle::WinningSide() const {
    if (!_over) {
        return std::nullopt;
    }
    // The battle is over only when at least one side has nobody standing, so the first side found
    // here is the sole one left; if neither is found, it is a draw.
    for (const int side : {0, 1}) {
        if (HasStanding(side)) {
            return side;
        }
    }
    return std::nullopt;
}

void Battle::EndIfDecided(TimePoint now) {
    if (_over || (HasStanding(0) && HasStanding(1))) {
        return;
    }
    // Set before asking for the winners, because WinningSide answers nothing while the battle
    // still runs.
    _over = true;
    const std::optional<int> winners = WinningSide();
    if (!winners) {
        Write(now, "Бой окончен: победителей нет.");
        return;
    }
    std::string names;
    for (const BattleFighter& fighter : _fighters) {
        if (!fighter.Out && fighter.Side == *winners) {
            names += (names.empty() ? "" : ", ") + Name(fighter);
        }
    }
    Write(now, "Бой окончен. Победа: " + names + ".");
}

void Battle::StartRound(TimePoint now) {
    // The constructor calls this too, taking the count from 0 to 1 for the first round.
    ++_round;
    _roundEndsAt = now + std::chrono::seconds(_rules.RoundSeconds);
    for (BattleFighter& fighter : _fighters) {
        fighter.Turn.reset();
        fighter.Stepped = false;
        fighter.LimitsLifted = false;
        // Takes one round off each freeze after the strikes it held back, so a freeze of 2 costs
        // this round's hits and the next round's.
        fighter.FrozenRounds = std::max(0, fighter.FrozenRounds - 1);
    }
}

void Battle::Write(TimePoint now, std::string text) {
    _log.push_back(BattleLogLine{MoscowTimeText(now), std::move(text)});
}

} // namespace TuvraServer
