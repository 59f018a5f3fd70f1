/*
 * Turns battle.json into BattleRules and checks each value as it is read, stopping at the first
 * one that fails. The order of the readers matters, because later checks lean on earlier results:
 * cells need the field size, start cells need the obstacles, and the hands of players and robber
 * need the weapon list. The small helpers at the top pass along where a value sits, so that a
 * failure can name the field.
 */
#include "server/battle/BattleRulesReader.h"

#include "server/battle/BattleField.h"
#include "server/rules/RulesFile.h"

#include <string>

namespace TuvraServer {

namespace {

// Longer than an hour a round is a typo, not a rule.
constexpr int LongestRound = 3600;
// Bounds both width and height, so a field has at most 64 x 64 = 4096 cells and their product fits
// easily in an int.
constexpr int WidestField = 64;
// Also the upper bound for weapon damage, the robber's mana and the reward count.
constexpr int MostHealth = 1000000;

using Platform::Json::Value;

// An array member, whose elements get names like "obstacles[2]".
Value List(const RulesFile& file, const Value& object, std::string_view where, std::string_view key) {
    const Value list = file.Member(object, where, key);
    if (!list.IsArray()) {
        file.Fail(RulesFile::Path(where, key), "expected a list");
    }
    return list;
}

Value Object(const RulesFile& file, const Value& object, std::string_view where, std::string_view key) {
    const Value member = file.Member(object, where, key);
    if (!member.IsObject()) {
        file.Fail(RulesFile::Path(where, key), "expected an object");
    }
    return member;
}

// Indexes count from 0, so the third obstacle is reported as "obstacles[2]".
std::string Element(std::string_view list, int index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A cell [x, y] on the field.
BattleCell ReadCell(const RulesFile& file, const Value& cell, const std::string& field,
                    const BattleRules& rules) {
    // The size is checked before the loop below, which writes into an array with room for just two
    // values.
    if (!cell.IsArray() || cell.Size() != 2) {
        file.Fail(field, "expected a cell [x, y]");
    }
    int values[2] = {};
    int index = 0;
    for (const Value element : cell.Elements()) {
        // A value with a fraction, such as 2.5, equals no integer and is turned away here.
        if (!element.IsNumber() || element.AsFloat64() != static_cast<double>(element.AsInteger())) {
            file.Fail(field, "expected a cell [x, y] of whole numbers");
        }
        values[index++] = static_cast<int>(element.AsInteger());
    }
    const BattleCell read{values[0], values[1]};
    // A field without obstacles is enough here, since only the bounds count. On a 7 x 5 field [6,
    // 4] is the last cell and [7, 0] already lies off it. Start cells get their obstacle check
    // later, in ReadField.
    if (!BattleField(rules.FieldWidth, rules.FieldHeight, {}).Contains(read)) {
        file.Fail(field, "lies off the " + std::to_string(rules.FieldWidth) + " x " +
                             std::to_string(rules.FieldHeight) + " field");
    }
    return read;
}

void ReadField(const RulesFile& file, BattleRules& rules) {
    const Value field = Object(file, file.Root(), "", "field");
    // Width and height come before any cell, because ReadCell measures cells against the values
    // stored in `rules`. Read later, cells would be checked against the default 7 x 5.
    rules.FieldWidth = file.Integer(field, "field", "width", 1, WidestField);
    rules.FieldHeight = file.Integer(field, "field", "height", 1, WidestField);
    int index = 0;
    for (const Value entry : List(file, file.Root(), "", "obstacles").Elements()) {
        const std::string where = Element("obstacles", index++);
        if (!entry.IsObject()) {
            file.Fail(where, "expected an object");
        }
        BattleObstacle obstacle;
        obstacle.Picture = file.Text(entry, where, "pic");
        obstacle.At =
            ReadCell(file, file.Member(entry, where, "cell"), RulesFile::Path(where, "cell"), rules);
        rules.Obstacles.push_back(obstacle);
    }
    const Value starts = List(file, file.Root(), "", "startCells");
    if (starts.Size() != 2) {
        file.Fail("startCells", "expected two cells, one per side");
    }
    // Built only now, since BattleField gets its own copy of the obstacles and would not see any
    // added afterwards.
    const BattleField ground(rules.FieldWidth, rules.FieldHeight, rules.Obstacles);
    std::size_t side = 0;
    for (const Value cell : starts.Elements()) {
        const std::string where = Element("startCells", static_cast<int>(side));
        const BattleCell start = ReadCell(file, cell, where, rules);
        if (!ground.IsOpen(start)) {
            file.Fail(where, "lies under an obstacle");
        }
        // The list was found to hold exactly two cells, so `side` stays within the array. The
        // first cell belongs to side 0, which starts the fight.
        rules.StartCells[side++] = start;
    }
    if (rules.StartCells[0] == rules.StartCells[1]) {
        file.Fail("startCells", "both sides start on the same cell");
    }
}

void ReadBodyParts(const RulesFile& file, BattleRules& rules) {
    const Value parts = List(file, file.Root(), "", "bodyParts");
    // An exact count keeps the index below inside PartNames and leaves no part without a name.
    if (parts.Size() != BattleRules::BodyParts) {
        file.Fail("bodyParts", "expected " + std::to_string(BattleRules::BodyParts) + " names");
    }
    int index = 0;
    for (const Value part : parts.Elements()) {
        if (!part.IsText() || part.AsText().empty()) {
            file.Fail(Element("bodyParts", index), "expected a name");
        }
        // The array counts from 0 but turns count body parts from 1, so part 3 has its name at
        // index 2.
        rules.PartNames[static_cast<std::size_t>(index++)] = part.AsText();
    }
    rules.WorstWound = file.Integer(file.Root(), "", "worstWound", 1, 100);
}

// Has to run before WeaponName is first used, which looks names up in the list filled here.
void ReadWeapons(const RulesFile& file, BattleRules& rules) {
    const Value weapons = Object(file, file.Root(), "", "weapons");
    for (const Value::Member member : weapons.Members()) {
        const std::string where = RulesFile::Path("weapons", member.Key);
        if (!member.Item.IsObject()) {
            file.Fail(where, "expected an object");
        }
        BattleWeapon weapon;
        weapon.Picture = file.Text(member.Item, where, "pic");
        // Zero is accepted, so a weapon that adds no damage can be listed.
        weapon.Damage = file.Integer(member.Item, where, "damage", 0, MostHealth);
        // emplace leaves an existing entry alone, so if a key came up twice the first weapon would
        // stand.
        rules.Weapons.emplace(std::string(member.Key), weapon);
    }
}

// A weapon name that the weapons list has.
std::string WeaponName(const RulesFile& file, const Value& object, std::string_view where,
                       std::string_view key, const BattleRules& rules) {
    std::string name = file.Text(object, where, key);
    // Catching an unknown name here matters because FighterFactory would otherwise quietly give
    // the fighter an empty hand.
    if (rules.Weapon(name) == nullptr) {
        file.Fail(RulesFile::Path(where, key), "no weapon '" + name + "' in 'weapons'");
    }
    return name;
}

void ReadPlayers(const RulesFile& file, BattleRules& rules) {
    const Value players = Object(file, file.Root(), "", "players");
    rules.PlayerHands.Left = WeaponName(file, players, "players", "left", rules);
    rules.PlayerHands.Right = WeaponName(file, players, "players", "right", rules);
    const Value pictures = Object(file, players, "players", "pictures");
    // Both pictures are required. FighterFactory falls back to "m" for any other sex, so that
    // entry has to exist.
    for (const char* sex : {"m", "f"}) {
        rules.PlayerPictures.emplace(sex, file.Text(pictures, "players.pictures", sex));
    }
    rules.PlayerBattleType = file.Integer(players, "players", "battleType", 0, 1000);
    rules.AttackDistance =
        static_cast<float>(file.Number(players, "players", "attackDistance", 0.0, 10000.0));
    // At least 1, as the limit counts missed rounds in a row and 0 would be reached before a round
    // was missed.
    rules.MissedRoundsToLose = file.Integer(players, "players", "missedRoundsToLose", 1, 1000);
}

void ReadRobber(const RulesFile& file, BattleRules& rules) {
    const Value robber = Object(file, file.Root(), "", "robber");
    RobberRules& read = rules.Robber;
    read.Nick = file.Text(robber, "robber", "nick");
    read.Picture = file.Text(robber, "robber", "pic");
    read.Race = file.Integer(robber, "robber", "race", 0, 1000);
    read.Level = file.Integer(robber, "robber", "level", 0, 1000);
    // At least 1, so the robber enters the battle with health left; mana may be 0.
    read.Health = file.Integer(robber, "robber", "health", 1, MostHealth);
    read.Mana = file.Integer(robber, "robber", "mana", 0, MostHealth);
    read.Hands.Left = WeaponName(file, robber, "robber", "left", rules);
    read.Hands.Right = WeaponName(file, robber, "robber", "right", rules);
    read.BattleType = file.Integer(robber, "robber", "battleType", 0, 1000);
}

void ReadReward(const RulesFile& file, BattleRules& rules) {
    const Value reward = Object(file, file.Root(), "", "reward");
    rules.Reward.Resource = file.Text(reward, "reward", "resource");
    rules.Reward.Count = file.Integer(reward, "reward", "count", 0, MostHealth);
}

} // namespace

BattleRules BattleRulesReader::Read(const std::filesystem::path& folder) {
    const RulesFile file(folder, FileName);
    // Starts from the defaults, and the readers below replace them all because no field may be
    // left out. When a check throws, the caller gets no half-filled rules.
    BattleRules rules;
    rules.RoundSeconds = file.Integer(file.Root(), "", "roundSeconds", 1, LongestRound);
    ReadField(file, rules);
    ReadBodyParts(file, rules);
    ReadWeapons(file, rules);
    ReadPlayers(file, rules);
    ReadRobber(file, rules);
    ReadReward(file, rules);
    return rules;
}

} // namespace TuvraServer
