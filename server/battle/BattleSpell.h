#pragma once

#include "server/battle/BattleRules.h"

#include <optional>
#include <string>

namespace TuvraServer {

// What a spell does in a battle, as the battle needs to know it.
struct BattleSpell {
    enum class Effect { Damage, Heal, Freeze, LiftLimits, Tactic };
    // Whom it reaches: whoever stands on a chosen cell, a chosen enemy, the caster, the first enemy
    // standing, or the caster's pet.
    enum class Target { Cell, Enemy, Self, FirstEnemy, Pet };

    std::string Key; // counts the casts per battle
    std::string Name;
    Effect Does = Effect::Damage;
    Target Aim = Target::Self;
    int Mana = 0;
    // Health taken or given back.
    int Power = 0;
    // Rounds a freeze lasts.
    int Rounds = 1;
    // Casts allowed per battle; -1 without a limit.
    int Uses = -1;
};

// The target a cast names.
struct SpellAim {
    std::optional<BattleCell> Cell;
    std::string Enemy;
    int Tactic = 0;
};

} // namespace TuvraServer
