#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer {

// A cell of the hexagonal battle field: column and row. Odd rows are shifted right by half a cell.
struct BattleCell {
    int X = 0;
    int Y = 0;

    bool operator==(const BattleCell&) const = default;
};

struct BattleObstacle {
    std::string Picture;
    BattleCell At;
};

struct BattleWeapon {
    std::string Picture; // the name the web side serves under /upload/
    int Damage = 0;
};

// What a fighter holds: a weapon name in each hand, names of BattleRules::Weapons.
struct BattleHands {
    std::string Left;
    std::string Right;
};

// The fighter the server plays itself.
struct RobberRules {
    std::string Nick;
    std::string Picture;
    int Race = 99;
    int Level = 1;
    int Health = 1;
    int Mana = 0;
    BattleHands Hands;
    // Battle type of a fight with the robber (12: no surrender).
    int BattleType = 12;
};

// What the winner finds in the bag.
struct BattleReward {
    std::string Resource;
    int Count = 0;
};

// How battles are fought, as battle.json gives it.
struct BattleRules {
    static constexpr int BodyParts = 5;

    int RoundSeconds = 30;
    int FieldWidth = 7;
    int FieldHeight = 5;
    std::vector<BattleObstacle> Obstacles;
    // Where the side that starts the fight and the other side stand first.
    std::array<BattleCell, 2> StartCells{BattleCell{2, 2}, BattleCell{4, 2}};
    // Body part names as the log writes them after "в" ("голову"), part 1 first.
    std::array<std::string, BodyParts> PartNames;
    // A wounded part goes up one state per unblocked hit, up to this one.
    int WorstWound = 3;
    std::map<std::string, BattleWeapon, std::less<>> Weapons;
    BattleHands PlayerHands;
    // Fighter pictures of players by sex ("m", "f").
    std::map<std::string, std::string, std::less<>> PlayerPictures;
    // Battle type of a fight between two players.
    int PlayerBattleType = 0;
    // An attack reaches players on the same map within this distance.
    float AttackDistance = 20.0f;
    // A fighter who is offline and has let this many rounds in a row pass without a turn loses.
    int MissedRoundsToLose = 2;
    RobberRules Robber;
    BattleReward Reward;

    const BattleWeapon* Weapon(std::string_view name) const {
        const auto found = Weapons.find(name);
        return found == Weapons.end() ? nullptr : &found->second;
    }
};

} // namespace TuvraServer
