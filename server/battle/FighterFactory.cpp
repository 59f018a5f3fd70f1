/*
 * Makes the fighters a battle starts with, from a player's account or from the robber's rules.
 * Both ways set identity, side, start cell, full health and mana, and then arm the hands by
 * looking weapon names up in the rules. Whatever is not set, such as wounds and the turn, keeps
 * the defaults of BattleFighter.
 */
#include "server/battle/FighterFactory.h"

#include <algorithm>
#include <cmath>

namespace TuvraServer {

namespace {

// A name missing from the rules gives an empty hand with no picture and 0 damage.
HeldWeapon Held(const BattleRules& rules, const std::string& name) {
    const BattleWeapon* weapon = rules.Weapon(name);
    return weapon == nullptr ? HeldWeapon{} : HeldWeapon{weapon->Picture, weapon->Damage};
}

void Arm(BattleFighter& fighter, const BattleRules& rules, const BattleHands& hands) {
    // Index 0 is the left hand and 1 the right; BattleStateView relies on this order.
    fighter.Hands = {Held(rules, hands.Left), Held(rules, hands.Right)};
}

// The picture for the sex, else the male one.
std::string PictureOf(const BattleRules& rules, const std::string& sex) {
    for (const std::string& key : {sex, std::string("m")}) {
        if (const auto found = rules.PlayerPictures.find(key); found != rules.PlayerPictures.end()) {
            return found->second;
        }
    }
    return {};
}

} // namespace

BattleFighter FighterFactory::ForPlayer(const Account& player, int side, const BattleRules& rules) {
    BattleFighter fighter;
    fighter.Id = player.Uid;
    fighter.Login = player.Login;
    fighter.Nick = player.Nick();
    fighter.Picture = PictureOf(rules, player.Sex);
    fighter.Side = side;
    // Any side other than 0 takes the second cell, which keeps the index within the array.
    fighter.At = rules.StartCells[side == 0 ? 0 : 1];
    // Rounds to the nearest whole number but never below 1: 99.5 becomes 100, and 0.4 rounds to 0
    // and is raised to 1.
    fighter.MaxHealth = std::max(1, static_cast<int>(std::lround(player.Health)));
    fighter.Health = fighter.MaxHealth;
    fighter.MaxMana = std::max(0, static_cast<int>(std::lround(player.Mana)));
    fighter.Mana = fighter.MaxMana;
    fighter.Level = player.Level;
    fighter.Race = player.Race;
    fighter.AccountLevel = player.AccountLevel;
    Arm(fighter, rules, rules.PlayerHands);
    return fighter;
}

BattleFighter FighterFactory::ForRobber(const BattleRules& rules) {
    const RobberRules& robber = rules.Robber;
    BattleFighter fighter;
    // Login is left empty, and that is what makes IsServerPlayed true for this fighter.
    fighter.Id = RobberId;
    fighter.Nick = robber.Nick;
    fighter.Picture = robber.Picture;
    fighter.Side = 1;
    fighter.At = rules.StartCells[1];
    fighter.MaxHealth = robber.Health;
    fighter.Health = robber.Health;
    fighter.MaxMana = robber.Mana;
    fighter.Mana = robber.Mana;
    fighter.Level = robber.Level;
    fighter.Race = robber.Race;
    Arm(fighter, rules, robber.Hands);
    return fighter;
}

} // namespace TuvraServer
