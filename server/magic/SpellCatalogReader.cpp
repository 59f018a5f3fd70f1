/*
 * Reads magic.json into a SpellCatalog of spells and teleport towns. ReadList walks a top-level
 * list and hands its objects to ReadSpell or ReadTown, which check field by field; Choice turns
 * the file's words into enum values. Once the catalog is built, its own lookups are used to refuse
 * repeated pids and town numbers. Failures go through RulesFile::Fail, which throws, with the path
 * of the entry or field.
 */
#include "server/magic/SpellCatalogReader.h"

#include "server/rules/RulesFile.h"

#include <array>
#include <string>
#include <utility>

namespace TuvraServer {

namespace {

constexpr int MostMana = 1000;
constexpr int MostPower = 1000;
constexpr int MostRounds = 10;
constexpr int MostUses = 100;
constexpr double Farthest = 10000.0;

// Finds the text in a table of names and returns the value beside it; the match is exact,
// including case. On a miss the message lists the table's names, as in "'sea' is not one of
// battle, world, anywhere". There is no return after Fail, so this depends on Fail never
// returning.
template <class T, std::size_t N>
T Choice(const RulesFile& file, const Platform::Json::Value& object, const std::string& where,
         std::string_view key, const std::array<std::pair<std::string_view, T>, N>& choices) {
    const std::string text = file.Text(object, where, key);
    for (const auto& [name, value] : choices) {
        if (text == name) {
            return value;
        }
    }
    std::string allowed;
    for (const auto& [name, value] : choices) {
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    file.Fail(RulesFile::Path(where, key), "'" + text + "' is not one of " + allowed);
}

// The names are those of the answer's lists that MagicList fills.
constexpr std::array<std::pair<std::string_view, SpellKind::List>, 4> Lists{{
    {"abils", SpellKind::List::Abilities},
    {"knight", SpellKind::List::Knight},
    {"bm_book", SpellKind::List::BattleBook},
    {"mag_book", SpellKind::List::MagicBook},
}};
constexpr std::array<std::pair<std::string_view, SpellKind::Place>, 3> Places{{
    {"battle", SpellKind::Place::Battle},
    {"world", SpellKind::Place::World},
    {"anywhere", SpellKind::Place::Anywhere},
}};
// "teleport" is the world's effect; the others are a battle's.
constexpr std::array<std::pair<std::string_view, int>, 6> Effects{{
    {"damage", static_cast<int>(BattleSpell::Effect::Damage)},
    {"heal", static_cast<int>(BattleSpell::Effect::Heal)},
    {"freeze", static_cast<int>(BattleSpell::Effect::Freeze)},
    {"limits", static_cast<int>(BattleSpell::Effect::LiftLimits)},
    {"tactic", static_cast<int>(BattleSpell::Effect::Tactic)},
    {"teleport", -1},
}};
constexpr std::array<std::pair<std::string_view, BattleSpell::Target>, 5> Targets{{
    {"cell", BattleSpell::Target::Cell},
    {"enemy", BattleSpell::Target::Enemy},
    {"self", BattleSpell::Target::Self},
    {"firstEnemy", BattleSpell::Target::FirstEnemy},
    {"pet", BattleSpell::Target::Pet},
}};

// Takes only a JSON true or false; numbers and texts fail.
bool Flag(const RulesFile& file, const Platform::Json::Value& object, const std::string& where,
          std::string_view key) {
    const Platform::Json::Value value = file.Member(object, where, key);
    if (value.GetKind() != Platform::Json::Kind::Boolean) {
        file.Fail(RulesFile::Path(where, key), "expected true or false");
    }
    return value.AsBool();
}

SpellKind ReadSpell(const RulesFile& file, const Platform::Json::Value& entry, const std::string& where) {
    SpellKind spell;
    spell.Pid = file.Text(entry, where, "pid");
    spell.Name = file.Text(entry, where, "name");
    spell.In = Choice(file, entry, where, "list", Lists);
    spell.Where = Choice(file, entry, where, "where", Places);
    spell.Default = Flag(file, entry, where, "default");
    // A reference, so what is set through it lands in the returned spell.
    BattleSpell& battle = spell.Battle;
    battle.Key = spell.Pid;
    battle.Name = spell.Name;
    battle.Mana = file.Integer(entry, where, "mana", 0, MostMana);
    // -1 stands for no limit. 0 is accepted too and makes MagicList::Refusal refuse the spell.
    battle.Uses = file.Integer(entry, where, "uses", -1, MostUses);
    // The table holds ints rather than BattleSpell::Effect so that "teleport", which is no battle
    // effect, can be -1. Telling them apart by sign needs the enum's values to stay at 0 or above.
    const int effect = Choice(file, entry, where, "effect", Effects);
    spell.Teleport = effect < 0;
    // A teleport ends here: target, power and rounds are not read, and the matching battle members
    // keep their defaults. Its mana and uses were read above because Refusal checks them for world
    // spells as well.
    if (spell.Teleport) {
        if (spell.Where != SpellKind::Place::World) {
            file.Fail(RulesFile::Path(where, "where"), "a teleport is cast in the world");
        }
        return spell;
    }
    // Together with the check above, this makes "world" and "teleport" go hand in hand: neither is
    // accepted without the other.
    if (spell.Where == SpellKind::Place::World) {
        file.Fail(RulesFile::Path(where, "where"), "only a teleport is cast in the world");
    }
    battle.Does = static_cast<BattleSpell::Effect>(effect);
    battle.Aim = Choice(file, entry, where, "target", Targets);
    battle.Power = file.Integer(entry, where, "power", 0, MostPower);
    battle.Rounds = file.Integer(entry, where, "rounds", 0, MostRounds);
    return spell;
}

// The number stays text because FindTown compares it as text, so "1" and "01" would be two towns.
// Only the map, X and Z are read; the place's Y keeps its default.
Town ReadTown(const RulesFile& file, const Platform::Json::Value& entry, const std::string& where) {
    Town town;
    town.Number = file.Text(entry, where, "town");
    town.Name = file.Text(entry, where, "name");
    town.Place.Map = file.Integer(entry, where, "map", 0, 1000);
    town.Place.X = file.Number(entry, where, "x", -Farthest, Farthest);
    town.Place.Z = file.Number(entry, where, "z", -Farthest, Farthest);
    return town;
}

// `read` is called with an entry already known to be an object, so the readers do not check that
// again.
template <class T, class Reader>
std::vector<T> ReadList(const RulesFile& file, std::string_view key, Reader read) {
    const Platform::Json::Value list = file.Member(file.Root(), "", key);
    if (!list.IsArray()) {
        file.Fail(key, "expected a list");
    }
    std::vector<T> items;
    for (const Platform::Json::Value entry : list.Elements()) {
        // The size serves as the entry's index, since each earlier entry added exactly one item.
        const std::string where = std::string(key) + "[" + std::to_string(items.size()) + "]";
        if (!entry.IsObject()) {
            file.Fail(where, "expected an object");
        }
        items.push_back(read(file, entry, where));
    }
    return items;
}

} // namespace

SpellCatalog SpellCatalogReader::Read(const std::filesystem::path& folder) {
    const RulesFile file(folder, "magic.json");
    std::vector<SpellKind> spells = ReadList<SpellKind>(file, "spells", ReadSpell);
    std::vector<Town> towns = ReadList<Town>(file, "towns", ReadTown);
    SpellCatalog catalog(std::move(spells), std::move(towns));
    for (std::size_t i = 0; i < catalog.Spells().size(); ++i) {
        // Find returns the first spell with the pid, so a repeat finds an earlier one and the
        // addresses differ. With pids a, b, a, the spell at index 2 finds the one at index 0 and
        // "spells[2].pid" is reported. Comparing addresses works because Spells() returns the
        // catalog's own vector, not a copy.
        if (catalog.Find(catalog.Spells()[i].Pid) != &catalog.Spells()[i]) {
            file.Fail("spells[" + std::to_string(i) + "].pid", "repeats " + catalog.Spells()[i].Pid);
        }
    }
    for (std::size_t i = 0; i < catalog.Towns().size(); ++i) {
        // The same test for towns, through FindTown's first match.
        if (catalog.FindTown(catalog.Towns()[i].Number) != &catalog.Towns()[i]) {
            file.Fail("towns[" + std::to_string(i) + "].town", "repeats " + catalog.Towns()[i].Number);
        }
    }
    return catalog;
}

} // namespace TuvraServer
