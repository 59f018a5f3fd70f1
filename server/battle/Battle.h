#pragma once

#include "server/battle/BattleField.h"
#include "server/battle/BattleFighter.h"
#include "server/battle/BattleRules.h"
#include "server/battle/BattleSpell.h"
#include "server/battle/TurnChoice.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace TuvraServer {

// One line of a battle's log: the Moscow time "HH:MM" and the text, names in colour tags.
struct BattleLogLine {
    std::string Stamp;
    std::string Text;
};

// One battle and its rules: rounds of a fixed length in which every fighter chooses hits and blocks, the
// round fought out when all have chosen or its time is up. A hit on a part the target blocks is blocked;
// any other wounds that part and takes the weapon's damage. Fighters at no health, who surrender or who
// stay away too long are out; the battle is over when a side has nobody standing.
class Battle {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Whether the player of a fighter is connected now.
    using Presence = std::function<bool(const BattleFighter&)>;

    Battle(std::string id, int type, const BattleRules& rules, std::vector<BattleFighter> fighters,
           TimePoint now, std::uint32_t seed);

    const std::string& Id() const { return _id; }
    int Type() const { return _type; }
    int Round() const { return _round; }
    const BattleField& Field() const { return _field; }
    const std::vector<BattleFighter>& Fighters() const { return _fighters; }
    const std::vector<BattleLogLine>& Log() const { return _log; }
    TimePoint RoundEndsAt() const { return _roundEndsAt; }
    // Whole seconds left in the round, rounded up; 0 once it is due.
    int SecondsLeft(TimePoint now) const;

    const BattleFighter* Find(std::string_view id) const;

    // Each gives the refusal to show the player, or nothing when it is done. A second turn in the same
    // round replaces the first; a turn naming no standing enemy hits the first one.
    std::optional<std::string> Choose(std::string_view fighter, TurnChoice choice);
    // One step per round, to a neighbouring open cell nobody stands on.
    std::optional<std::string> Step(std::string_view fighter, BattleCell to, TimePoint now);
    std::optional<std::string> Capitulate(std::string_view fighter, TimePoint now);
    // Casts `spell` at once: mana is spent, the effect lands and is logged, and the fallen are out.
    std::optional<std::string> Cast(std::string_view fighter, const BattleSpell& spell, const SpellAim& aim,
                                    TimePoint now);
    // Casts of `spell` the fighter has left in this battle; -1 without a limit.
    int CastsLeft(std::string_view fighter, const BattleSpell& spell) const;

    // Every fighter still standing that a player plays has chosen a turn this round.
    bool AllChosen() const;
    // Fights the round out and starts the next one. A fighter without a turn hits and blocks nothing.
    void ResolveRound(TimePoint now, const Presence& isOnline);

    bool IsOver() const { return _over; }
    // Once over: the side left standing; nothing after a draw.
    std::optional<int> WinningSide() const;

private:
    BattleFighter* Standing(std::string_view id);
    bool IsTaken(BattleCell cell) const;
    bool HasStanding(int side) const;
    // The fighter the turn's hits go to: the enemy it names, else the first enemy standing.
    BattleFighter* TargetOf(const BattleFighter& attacker);
    BattleFighter* FirstEnemyOf(const BattleFighter& fighter);
    // The fighter a cast reaches, or the refusal.
    std::variant<BattleFighter*, std::string> SpellTarget(BattleFighter& caster, const BattleSpell& spell,
                                                          const SpellAim& aim);
    void Affect(BattleFighter& caster, BattleFighter& target, const BattleSpell& spell, const SpellAim& aim,
                TimePoint now);
    void Strike(BattleFighter& attacker, const PartChoice& hit, TimePoint now);
    void LetServerPlay();
    void LetServerStep(TimePoint now);
    void CountMissedRounds(const Presence& isOnline, TimePoint now);
    void TakeOutTheFallen(TimePoint now);
    void EndIfDecided(TimePoint now);
    void StartRound(TimePoint now);
    void Write(TimePoint now, std::string text);

    std::string _id;
    int _type;
    BattleRules _rules;
    BattleField _field;
    std::vector<BattleFighter> _fighters;
    std::vector<BattleLogLine> _log;
    int _round = 0;
    TimePoint _roundEndsAt;
    bool _over = false;
    std::mt19937 _random;
};

} // namespace TuvraServer
