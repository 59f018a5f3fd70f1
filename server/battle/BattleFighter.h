#pragma once

#include "server/battle/BattleRules.h"
#include "server/battle/TurnChoice.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace TuvraServer {

// A weapon in one hand as the battle uses it.
struct HeldWeapon {
    std::string Picture;
    int Damage = 0;
};

// One fighter of a battle: who it is, how it stands and what it chose for the round under way.
struct BattleFighter {
    std::string Id;    // the player's uid; the robber's own id
    std::string Login; // empty for a fighter the server plays
    std::string Nick;
    std::string Picture;
    int Side = 0; // 0: the side that started the fight
    BattleCell At;
    std::array<int, BattleRules::BodyParts> Wounds{};
    int Health = 0;
    int MaxHealth = 0;
    int Mana = 0;
    int MaxMana = 0;
    int Level = 0;
    int Race = 0;
    int AccountLevel = 0;
    std::array<HeldWeapon, 2> Hands; // left, right

    bool Out = false; // dead, surrendered or gone: listed among the dead
    std::optional<TurnChoice> Turn;
    bool Stepped = false; // this round
    int MissedRounds = 0;
    // Rounds left in which a freeze keeps the fighter from striking.
    int FrozenRounds = 0;
    // A spell has lifted the hit and block limits of this round's turn.
    bool LimitsLifted = false;
    // 0 standard, 1 defence, 2 attack, 3 aggressive.
    int Tactic = 0;
    // Casts of each spell (by key) in this battle.
    std::map<std::string, int, std::less<>> Casts;

    bool IsServerPlayed() const { return Login.empty(); }
};

} // namespace TuvraServer
