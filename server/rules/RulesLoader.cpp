/*
 * Loads the game's rules, one function or reader class per data file. The functions here open a
 * RulesFile, read each field with its allowed range and return a filled struct; Load gathers these
 * with the results of the battle, item, spell and quest readers. A RulesError is not caught here,
 * so a bad file stops the load and the caller gets no partly filled rules. FindFolder is separate
 * and only locates a folder that can be given to Load.
 */
#include "server/rules/RulesLoader.h"

#include "server/battle/BattleRulesReader.h"
#include "server/inventory/ItemCatalogReader.h"
#include "server/magic/SpellCatalogReader.h"
#include "server/quests/QuestBookReader.h"
#include "server/rules/RulesFile.h"

#include <string>
#include <system_error>

namespace TuvraServer {

namespace {

// Anything longer than an hour is a typo, not a rule.
constexpr int LongestWork = 3600;
// Farther than a map's width.
constexpr double Farthest = 10000.0;

GatheringRules ReadGathering(const std::filesystem::path& folder) {
    const RulesFile file(folder, "gathering.json");
    GatheringRules rules;
    rules.Reach = static_cast<float>(file.Number(file.Root(), "", "reach", 0.0, Farthest));
    const Platform::Json::Value seconds = file.Member(file.Root(), "", "seconds");
    if (!seconds.IsObject()) {
        file.Fail("seconds", "expected an object of item types");
    }
    for (const Platform::Json::Value::Member member : seconds.Members()) {
        // An empty key would give SecondsFor an exact match for an empty type, which it otherwise
        // answers with nothing.
        if (member.Key.empty()) {
            file.Fail("seconds", "an empty item type");
        }
        // The value is read again by its key rather than from member.Item, so that an error names
        // it, as in "seconds.w2". Zero seconds is refused.
        rules.Seconds.emplace(std::string(member.Key),
                              file.Integer(seconds, "seconds", member.Key, 1, LongestWork));
    }
    return rules;
}

ScanRules ReadScan(const std::filesystem::path& folder) {
    const RulesFile file(folder, "scan.json");
    ScanRules rules;
    rules.Seconds = file.Integer(file.Root(), "", "seconds", 1, LongestWork);
    rules.Radius = static_cast<float>(file.Number(file.Root(), "", "radius", 0.0, Farthest));
    // The angle is taken to either side of the heading, so 180 already covers the full circle.
    rules.HalfAngle = static_cast<float>(file.Number(file.Root(), "", "halfAngle", 0.0, 180.0));
    return rules;
}

MovementRules ReadMovement(const std::filesystem::path& folder) {
    const RulesFile file(folder, "movement.json");
    MovementRules rules;
    // Zero is allowed for both times, unlike the gathering and scan seconds, which start at 1.
    rules.MaxRunSeconds = file.Number(file.Root(), "", "maxRunSeconds", 0.0, LongestWork);
    rules.WalkSeconds = file.Number(file.Root(), "", "walkSeconds", 0.0, LongestWork);
    return rules;
}

HealingRules ReadHealing(const std::filesystem::path& folder) {
    const RulesFile file(folder, "healing.json");
    HealingRules rules;
    rules.MinAccountLevel = file.Integer(file.Root(), "", "minAccountLevel", 0, 100);
    rules.Health = file.Number(file.Root(), "", "health", 1.0, 1.0e6);
    return rules;
}

// A point [x, y, z]; y is the ground and not kept.
void ReadPoint(const RulesFile& file, const Platform::Json::Value& object, const std::string& where,
               std::string_view key, float& x, float& z) {
    // Gives x and z through the reference parameters, and only after the whole point has been
    // read: [10, 2, -5] sets x to 10 and z to -5. The y must still be there and be a number.
    const Platform::Json::Value point = file.Member(object, where, key);
    const std::string field = RulesFile::Path(where, key);
    // The size check also keeps the index below within the three slots of values.
    if (!point.IsArray() || point.Size() != 3) {
        file.Fail(field, "expected [x, y, z]");
    }
    float values[3] = {};
    int index = 0;
    for (const Platform::Json::Value element : point.Elements()) {
        if (!element.IsNumber()) {
            file.Fail(field, "expected [x, y, z]");
        }
        values[index++] = element.AsFloat32();
    }
    x = values[0];
    z = values[2];
}

ShipRules ReadShips(const std::filesystem::path& folder) {
    const RulesFile file(folder, "ships.json");
    ShipRules rules;
    rules.Map = file.Integer(file.Root(), "", "map", 0, 1000);
    rules.BoardingRadius = static_cast<float>(file.Number(file.Root(), "", "boardingRadius", 0.0, Farthest));
    const Platform::Json::Value ships = file.Member(file.Root(), "", "ships");
    if (!ships.IsArray()) {
        file.Fail("ships", "expected a list");
    }
    int index = 0;
    for (const Platform::Json::Value entry : ships.Elements()) {
        // The index moves on here, before any check, so it matches the entry's position in the
        // file, counted from 0.
        const std::string where = "ships[" + std::to_string(index++) + "]";
        if (!entry.IsObject()) {
            file.Fail(where, "expected an object");
        }
        ShipBerth ship;
        ship.Id = file.Integer(entry, where, "id", 0, 1000000);
        // Searches the ships read so far. Find returns the first match, so a second ship with the
        // same id could not be reached through it. The check has to stay ahead of push_back, or
        // each ship would find itself.
        if (rules.Find(ship.Id) != nullptr) {
            file.Fail(RulesFile::Path(where, "id"), "repeats ship " + std::to_string(ship.Id));
        }
        ReadPoint(file, entry, where, "pos", ship.X, ship.Z);
        ReadPoint(file, entry, where, "landing", ship.LandingX, ship.LandingZ);
        rules.Ships.push_back(ship);
    }
    return rules;
}

} // namespace

// Each reader gets only the folder and none uses another's result, so their order decides just
// which error is reported first when several files are bad.
GameRules RulesLoader::Load(const std::filesystem::path& folder) {
    GameRules rules;
    rules.Gathering = ReadGathering(folder);
    rules.Scan = ReadScan(folder);
    rules.Movement = ReadMovement(folder);
    rules.Healing = ReadHealing(folder);
    rules.Ships = ReadShips(folder);
    rules.Battle = BattleRulesReader::Read(folder);
    rules.Items = ItemCatalogReader::Read(folder);
    rules.Spells = SpellCatalogReader::Read(folder);
    rules.Quests = QuestBookReader::Read(folder);
    return rules;
}

// The folder beside the program wins when both exist. For a program in /opt/game/bin the second
// candidate is /opt/game/bin/../share/tuvra/server-data. The caller has to test for the empty
// path.
std::filesystem::path RulesLoader::FindFolder(const std::filesystem::path& programFolder) {
    std::error_code ignored;
    for (const std::filesystem::path& candidate :
         {programFolder / "server-data", programFolder / ".." / "share" / "tuvra" / "server-data"}) {
        // The error_code form does not throw on a file system error: a candidate that cannot be
        // examined counts as absent and the search goes on.
        if (std::filesystem::is_directory(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

} // namespace TuvraServer
