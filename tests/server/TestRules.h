#pragma once

#include "server/TestItems.h"
#include "server/TestWorld.h"
#include "server/game/ServerState.h"
#include "server/rules/GameRules.h"
#include "server/world/World.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TuvraServer::Testing {

// Battles of 30-second rounds on a 7 x 5 field with a rock at (2, 1), the sides starting at (2, 2) and
// (4, 2); players hit for 4 with the left hand and 10 with the right, wounds go up to 3; attacks reach 20
// units; an absent player loses after 2 missed rounds; the robber (30 health, hits for 5 and 7) fights in
// battles of type 12; the winner gets 10 gold.
inline BattleRules TestBattleRules() {
    BattleRules rules;
    rules.RoundSeconds = 30;
    rules.FieldWidth = 7;
    rules.FieldHeight = 5;
    rules.Obstacles = {BattleObstacle{"pics/obstacle_rock", BattleCell{2, 1}}};
    rules.StartCells = {BattleCell{2, 2}, BattleCell{4, 2}};
    rules.PartNames = {"голову", "грудь", "живот", "пояс", "ноги"};
    rules.WorstWound = 3;
    rules.Weapons = {{"dagger", BattleWeapon{"weapon_dagger", 4}},
                     {"sword", BattleWeapon{"weapon_sword", 10}},
                     {"knife", BattleWeapon{"weapon_dagger", 5}},
                     {"axe", BattleWeapon{"weapon_axe", 7}}};
    rules.PlayerHands = BattleHands{"dagger", "sword"};
    rules.PlayerPictures = {{"m", "pics/fighter_m"}, {"f", "pics/fighter_f"}};
    rules.PlayerBattleType = 0;
    rules.AttackDistance = 20.0f;
    rules.MissedRoundsToLose = 2;
    rules.Robber =
        RobberRules{"Разбойник", "pics/fighter_robber", 99, 3, 30, 0, BattleHands{"knife", "axe"}, 12};
    rules.Reward = BattleReward{"gold", 10};
    return rules;
}

// Rules with round numbers the tests can see: trees 10 s ("w1" 20 s), stones 15 s, reach 3, scans of
// 4 s over 20 units and 30 degrees either side, healing to 150 from account level 8, ship 1 at
// (-490, -395) on map 0 landing at (-470, -395), the battles above and the test items.
inline GameRules TestRules() {
    GameRules rules;
    rules.Gathering.Seconds = {{"w", 10}, {"w1", 20}, {"k", 15}};
    rules.Gathering.Reach = 3.0f;
    rules.Scan = ScanRules{4, 20.0f, 30.0f};
    rules.Movement = MovementRules{25.0, 8.0};
    rules.Healing = HealingRules{8, 150.0};
    rules.Ships.Map = 0;
    rules.Ships.BoardingRadius = 60.0f;
    rules.Ships.Ships = {ShipBerth{1, -490.0f, -395.0f, -470.0f, -395.0f}};
    rules.Battle = TestBattleRules();
    rules.Items = TestItemCatalog();
    return rules;
}

// Maps 0 and 1 of the small world placed from the seed, items coming back after `returnAfter`, and the
// test rules.
inline ServerSettings SmallWorldSettings(std::uint64_t seed, std::chrono::seconds returnAfter) {
    std::vector<MapItems> maps;
    for (int map = 0; map < 2; ++map) {
        maps.emplace_back(SmallWorldTable(), ItemPlacer(seed, map));
    }
    ServerSettings settings;
    settings.Items = std::make_shared<World>(std::move(maps), returnAfter);
    settings.Rules = std::make_shared<const GameRules>(TestRules());
    return settings;
}

// The user message that says the player is going to (x, z) on the map.
inline std::string MoveText(float x, float z, int map = 0) {
    return R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["0","0","0"],"target":[")" +
           std::to_string(x) + R"(","0",")" + std::to_string(z) + R"("],"action":0,"map":)" +
           std::to_string(map) + "}}";
}

} // namespace TuvraServer::Testing
