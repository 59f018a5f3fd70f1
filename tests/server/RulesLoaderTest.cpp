/*
 * Loads the rules folder that the build puts beside the server and checks its values, then checks
 * that damaged copies are refused with an error naming the file and field. The map tests take
 * landing points and towns from the rules and look up the tile under each in the generated central
 * map, so they need the built maps as well as the rules. The damaged-file test works in a
 * temporary copy that is renewed from the packaged folder before each case. BattleText and
 * MagicText make near-valid files for it, so that one changed member is what gets refused.
 */
#include "server/rules/RulesLoader.h"

#include "map/Transformation.h"
#include "map/data/ChunkTable.h"
#include "map/data/MapFileReader.h"
#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace TuvraServer {
namespace {

// Found the way the server finds it, from the folder the build puts the server in.
std::filesystem::path PackagedRules() {
    return RulesLoader::FindFolder(TUVRA_BIN_DIR);
}

TEST(RulesLoaderTest, ThePackagedRulesLoadAndPlaceTheShipsWhereTheClientShowsThem) {
    const std::filesystem::path folder = PackagedRules();
    // Stops here on an empty path, so that a missing folder is reported as such and not as a
    // failure inside Load.
    ASSERT_FALSE(folder.empty()) << "no server-data next to the server";
    const GameRules rules = RulesLoader::Load(folder);
    for (const char* type : {"w0", "w1", "w2", "w3", "k0", "k1", "k2", "k3", "k4"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(rules.Gathering.SecondsFor(type).has_value());
    }
    // A type with neither seconds of its own nor seconds for its kind gives no value, not zero.
    EXPECT_FALSE(rules.Gathering.SecondsFor("h0").has_value());
    EXPECT_GE(rules.Healing.MinAccountLevel, 8) << "healing is for accounts above level 7";
    // Find gives a pointer that is null for an unknown ship, so both are asserted before the lines
    // below dereference them.
    ASSERT_NE(rules.Ships.Find(1), nullptr);
    ASSERT_NE(rules.Ships.Find(2), nullptr);
    EXPECT_EQ(rules.Ships.Map, 0);
    // Exact comparison works for these coordinates because whole numbers of this size have an
    // exact float form.
    EXPECT_EQ(rules.Ships.Find(1)->X, -490.0f);
    EXPECT_EQ(rules.Ships.Find(1)->Z, -395.0f);
    EXPECT_EQ(rules.Ships.Find(2)->X, -493.0f);
    EXPECT_EQ(rules.Ships.Find(2)->Z, -447.0f);
}

// The kind of the central map's tile under the world point, or nothing off the map.
std::optional<std::uint8_t> CentralTileKind(const Environment::Map::ChunkTable& chunks, float x, float z) {
    // The chunk counts come from the loaded table and must be set before WorldToChunkPos is asked
    // for a chunk below.
    Environment::Map::Transformation transformation;
    transformation.SetChunkCountX(static_cast<float>(chunks.GridCountX()));
    transformation.SetChunkCountZ(static_cast<float>(chunks.GridCountZ()));
    // Tiles lie 5 world units apart and the nearest one is taken: x = -493 gives -98.6, which
    // rounds to tile -99. A plain cast would cut towards zero and give -98.
    const TuvraClient::Network::IntPoint tile{static_cast<int>(std::lround(x / 5.0f)),
                                              static_cast<int>(std::lround(z / 5.0f))};
    const TuvraClient::Network::IntPoint center = transformation.WorldToChunkPos({x, 0.0f, z});
    // Looks through the computed chunk and its eight neighbours, so a point near a chunk border is
    // still found when its tile is listed in the chunk next door. Chunks beyond the map's edge
    // come back null and are skipped.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (const Environment::Map::Chunk* chunk = chunks.Find({center.x + dx, center.y + dz})) {
                for (const Environment::Map::ChunkTile& candidate : chunk->Tiles()) {
                    // Tile points are compared in map-wide coordinates, not relative to their
                    // chunk, so a match is the same tile whichever chunk lists it.
                    if (candidate.Point() == tile) {
                        return candidate.Type();
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// A player who leaves a ship must stand on dry ground and be able to board again from there.
TEST(RulesLoaderTest, TheShipsLandingPointsAreOnDryGroundOfTheCentralMapWithinBoardingReach) {
    const GameRules rules = RulesLoader::Load(PackagedRules());
    const std::optional<std::string> text = Platform::Storage::AtomicFile::Read(
        std::filesystem::path(TUVRA_BIN_DIR) / "generated/maps/center.bytes");
    ASSERT_TRUE(text.has_value()) << "the build makes the maps";
    Environment::Map::ChunkTable chunks;
    // The reader wants unsigned bytes, so the string's own storage is viewed as such without a
    // copy.
    Environment::Map::MapFileReader::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), chunks);
    for (const ShipBerth& ship : rules.Ships.Ships) {
        SCOPED_TRACE("ship " + std::to_string(ship.Id));
        const std::optional<std::uint8_t> kind = CentralTileKind(chunks, ship.LandingX, ship.LandingZ);
        // Must come before the dereference of kind. A landing point off the map ends the test
        // here, and the ships after it are not looked at.
        ASSERT_TRUE(kind.has_value());
        // The cast to int makes the failure message show a number; a uint8_t would be printed as a
        // character.
        EXPECT_FALSE(Environment::Map::ChunkTile::IsWaterKind(*kind)) << "kind " << int(*kind);
        // Distance is measured on the ground plane from the landing point to the ship's own
        // position, leaving height out; a landing point exactly at the radius still passes.
        EXPECT_LE(std::hypot(ship.LandingX - ship.X, ship.LandingZ - ship.Z), rules.Ships.BoardingRadius);
    }
}

// A teleport must leave the player standing on dry ground; every town is a place of its own.
TEST(RulesLoaderTest, TheTownsATeleportReachesAreOnDryGroundOfTheCentralMap) {
    const GameRules rules = RulesLoader::Load(PackagedRules());
    const std::optional<std::string> text = Platform::Storage::AtomicFile::Read(
        std::filesystem::path(TUVRA_BIN_DIR) / "generated/maps/center.bytes");
    ASSERT_TRUE(text.has_value()) << "the build makes the maps";
    Environment::Map::ChunkTable chunks;
    Environment::Map::MapFileReader::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), chunks);
    // Ties the list of numbers below to the rules: a fourth town fails here until it is added to
    // the loop, so none goes unchecked.
    ASSERT_EQ(rules.Spells.Towns().size(), 3u);
    for (const char* number : {"1", "2", "3"}) {
        SCOPED_TRACE(number);
        // Towns are looked up by their number as text, and an unknown one gives null.
        const Town* town = rules.Spells.FindTown(number);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->Place.Map, 0);
        const auto x = static_cast<float>(town->Place.X);
        const auto z = static_cast<float>(town->Place.Z);
        const std::optional<std::uint8_t> kind = CentralTileKind(chunks, x, z);
        ASSERT_TRUE(kind.has_value());
        EXPECT_FALSE(Environment::Map::ChunkTile::IsWaterKind(*kind)) << "kind " << int(*kind);
    }
    EXPECT_EQ(rules.Spells.FindTown("2")->Name, "Среднеморье");
}

TEST(RulesLoaderTest, TheSecondsOfATypeComeBeforeThoseOfItsKind) {
    GatheringRules rules;
    rules.Seconds = {{"w", 10}, {"w3", 25}};
    // "w3" has its own entry and gets 25. "w0" has none and falls back to the entry "w", which
    // gives 10. "k0" finds neither "k0" nor "k".
    EXPECT_EQ(rules.SecondsFor("w3"), 25);
    EXPECT_EQ(rules.SecondsFor("w0"), 10);
    EXPECT_EQ(rules.SecondsFor("k0"), std::nullopt);
    EXPECT_EQ(rules.SecondsFor(""), std::nullopt);
}

// The packaged battle.json with one piece of text replaced: `from` is the piece, else the start cells.
std::string BattleText(const std::string& to, const std::string& from = R"("startCells": [[2, 2], [4, 2]])") {
    std::string text = *Platform::Storage::AtomicFile::Read(PackagedRules() / "battle.json");
    // The piece must match the packaged file character for character, spaces included, and only
    // its first occurrence is replaced.
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        // Without this, a reworded battle.json would leave a case with nothing changed; the
        // exception names the piece that has to be brought up to date.
        throw std::runtime_error("battle.json has no " + from);
    }
    return text.replace(at, from.size(), to);
}

// A magic.json of one cell spell, with `change` in place of its member of the same key, and `towns`
// after the spell list.
std::string MagicText(const std::string& change, const std::string& towns = R"(,"towns":[]})") {
    std::string spell =
        R"({"pid":"1","name":"x","list":"mag_book","where":"battle","default":true,"mana":1,"uses":-1,)"
        R"("effect":"damage","target":"cell","power":1,"rounds":0})";
    // The key is what stands before the first colon, quotes included: "mana":-1 gives "mana" with
    // its quotes, so the search below cannot stop at a longer key that merely ends the same way.
    const std::string key = change.substr(0, change.find(':'));
    const std::size_t at = spell.find(key + ":");
    // The old member ends at the next comma or closing brace, so "mana":1 is cut out whole and
    // "rounds":0, the last one, also works. This holds because no value in the template contains
    // either character.
    const std::size_t end = spell.find_first_of(",}", at);
    spell.replace(at, end - at, change);
    // The towns text has to begin with a comma and close the outer object itself, as the default
    // does.
    return R"({"spells":[)" + spell + "]" + towns;
}

// A copy of the packaged rules with one file replaced.
class BadRulesTest : public ::testing::Test {
protected:
    BadRulesTest() {
        // The rules go into a subfolder, so the test can remove and copy them again without
        // touching the temporary folder itself.
        std::filesystem::copy(PackagedRules(), folder.Path() / "rules",
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path Rules() const { return folder.Path() / "rules"; }

    Testing::TempFolder folder;
};

TEST_F(BadRulesTest, ABadFileFailsNamingTheFileAndTheField) {
    struct Case {
        const char* File;
        std::optional<std::string> Text; // none: the file is removed
        // The start of the expected message, not all of it: "must be from" leaves the range itself
        // open.
        std::string Error;
    };
    // BattleText takes the new text first and the text it replaces second, so the weapon case
    // turns "sword" into "bow", and the bodyParts case puts an extra name in front of the list.
    // Some files lack other members too, such as the battle.json with only roundSeconds; they rely
    // on the loader reporting the named field first.
    const Case cases[] = {
        {"scan.json", std::nullopt, "scan.json: cannot be read"},
        {"scan.json", "{", "scan.json: not JSON"},
        {"scan.json", "[]", "scan.json: expected a JSON object"},
        {"scan.json", R"({"seconds":3,"radius":30})", "scan.json: field 'halfAngle': missing"},
        {"scan.json", R"({"seconds":3,"radius":"far","halfAngle":45})",
         "scan.json: field 'radius': expected a number"},
        {"scan.json", R"({"seconds":2.5,"radius":30,"halfAngle":45})",
         "scan.json: field 'seconds': expected a whole"},
        {"scan.json", R"({"seconds":3,"radius":30,"halfAngle":200})",
         "scan.json: field 'halfAngle': must be from"},
        {"gathering.json", R"({"reach":3,"seconds":{"w0":0}})",
         "gathering.json: field 'seconds.w0': must be from"},
        {"gathering.json", R"({"reach":3,"seconds":[]})",
         "gathering.json: field 'seconds': expected an object"},
        {"movement.json", R"({"maxRunSeconds":30})", "movement.json: field 'walkSeconds': missing"},
        {"healing.json", R"({"minAccountLevel":-1,"health":100})", "healing.json: field 'minAccountLevel'"},
        {"ships.json", R"({"map":0,"boardingRadius":60,"ships":[{"id":1,"pos":[1,0,2],"landing":[1,0]}]})",
         "ships.json: field 'ships[0].landing': expected [x, y, z]"},
        {"ships.json",
         R"({"map":0,"boardingRadius":60,"ships":[{"id":1,"pos":[1,0,2],"landing":[1,0,2]},)"
         R"({"id":1,"pos":[1,0,2],"landing":[1,0,2]}]})",
         "ships.json: field 'ships[1].id': repeats ship 1"},
        {"battle.json", std::nullopt, "battle.json: cannot be read"},
        {"battle.json", R"({"roundSeconds":0})", "battle.json: field 'roundSeconds': must be from"},
        {"battle.json", BattleText(R"("startCells": [[2, 2], [3, 0]])"),
         "battle.json: field 'startCells[1]': lies under"},
        {"battle.json", BattleText(R"("startCells": [[2, 2], [7, 0]])"),
         "battle.json: field 'startCells[1]': lies off"},
        {"battle.json", BattleText(R"("startCells": [[2, 2]])"),
         "battle.json: field 'startCells': expected two"},
        {"battle.json", BattleText(R"("right": "bow")", R"("right": "sword")"),
         "battle.json: field 'players.right': no weapon 'bow'"},
        {"battle.json", BattleText(R"("bodyParts": ["голову", )", R"("bodyParts": [)"),
         "battle.json: field 'bodyParts': expected 5 names"},
        {"magic.json", MagicText(R"("list":"bag")"),
         "magic.json: field 'spells[0].list': 'bag' is not one of"},
        {"magic.json", MagicText(R"("effect":"teleport")"),
         "magic.json: field 'spells[0].where': a teleport is cast in the world"},
        {"magic.json", MagicText(R"("where":"world")"),
         "magic.json: field 'spells[0].where': only a teleport"},
        {"magic.json", MagicText(R"("mana":-1)"), "magic.json: field 'spells[0].mana': must be from"},
        {"magic.json",
         MagicText(R"("pid":"7")", R"(,"towns":[{"town":"1","name":"Ковчег","map":0,"x":0,"z":0},)"
                                   R"({"town":"1","name":"Ковчег","map":0,"x":0,"z":0}]})"),
         "magic.json: field 'towns[1].town': repeats 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + ": " + c.Text.value_or("removed"));
        // Starts each case from a full packaged copy. Otherwise a file broken or removed by an
        // earlier case could be reported in place of the one under test.
        std::filesystem::remove_all(Rules());
        std::filesystem::copy(PackagedRules(), Rules(), std::filesystem::copy_options::recursive);
        if (!c.Text) {
            std::filesystem::remove(Rules() / c.File);
        } else {
            // If the write failed, the intact file would load and the case would wrongly blame the
            // loader.
            ASSERT_TRUE(Platform::Storage::AtomicFile::Write(Rules() / c.File, *c.Text));
        }
        try {
            RulesLoader::Load(Rules());
            // Reached only when Load did not throw, which means the bad file was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const RulesError& error) {
            // rfind with position 0 can match only at the very start, so this asks whether the
            // message begins with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.Error, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace TuvraServer
