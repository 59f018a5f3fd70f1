/*
 * Turns items.json into an ItemCatalog, checking the fields while they are read. The order in Read
 * matters: the number of categories bounds an item's category, the worn places are what an item's
 * slot is checked against, and the finished kinds are what the starter kit is checked against. A
 * failed check goes to RulesFile::Fail with the path of the entry or field. Fail throws, so the
 * code after a check may take the value as good.
 */
#include "server/inventory/ItemCatalogReader.h"

#include "server/rules/RulesFile.h"

#include <algorithm>
#include <set>
#include <string>

namespace TuvraServer {

namespace {

using Platform::Json::Value;

// Bigger than a figure is a typo.
constexpr int FigureReach = 2000;
constexpr int HighestItemType = 100;
// Shared upper bound for an item's heal and mana and for the catalog's fullMana.
constexpr double MostRestored = 1.0e6;
// Bounds the count of one kit entry, not the sum over the kit.
constexpr int LargestKit = 1000;

// Builds the path of a list entry for error messages, counting from 0: list "items" and index 3
// give "items[3]".
std::string Element(std::string_view list, int index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Fetches a top-level member and insists on an array, so callers can loop over its elements
// directly. An empty list passes here; a reader that needs entries must check for them itself, as
// ReadCategories does.
Value List(const RulesFile& file, std::string_view key) {
    const Value list = file.Member(file.Root(), "", key);
    if (!list.IsArray()) {
        file.Fail(key, "expected a list");
    }
    return list;
}

void ExpectObject(const RulesFile& file, const Value& value, const std::string& where) {
    if (!value.IsObject()) {
        file.Fail(where, "expected an object");
    }
}

// Takes only a JSON true or false. A 0, a 1 or the text "true" has another kind and fails.
bool Flag(const RulesFile& file, const Value& object, const std::string& where, std::string_view key) {
    const Value member = file.Member(object, where, key);
    if (member.GetKind() != Platform::Json::Kind::Boolean) {
        file.Fail(RulesFile::Path(where, key), "expected true or false");
    }
    return member.AsBool();
}

// A member that may be left out; present, it must be usable.
bool Has(const Value& object, std::string_view key) {
    // An explicit null counts as left out, so "slot": null reads like no slot at all. A value of
    // the wrong type still counts as present and is left to the typed read that follows.
    const std::optional<Value> member = object.Find(key);
    return member && !member->IsNull();
}

std::vector<std::string> ReadCategories(const RulesFile& file) {
    std::vector<std::string> categories;
    int index = 0;
    for (const Value entry : List(file, "categories").Elements()) {
        // The index moves on before the entry is checked, while `where` keeps the entry's own
        // number for the messages below.
        const std::string where = Element("categories", index++);
        if (!entry.IsText() || entry.AsText().empty()) {
            file.Fail(where, "expected a name");
        }
        categories.push_back(entry.AsText());
    }
    // Category 0 lists every item and no item may name it. With a single category, ReadKind's
    // range would be 1 to 0 and no item could be valid.
    if (categories.size() < 2) {
        file.Fail("categories", "expected the category of every item and at least one more");
    }
    return categories;
}

std::map<std::string, WornPlace, std::less<>> ReadPlaces(const RulesFile& file) {
    const Value places = file.Member(file.Root(), "", "places");
    ExpectObject(file, places, "places");
    std::map<std::string, WornPlace, std::less<>> read;
    for (const Value::Member member : places.Members()) {
        const std::string where = RulesFile::Path("places", member.Key);
        ExpectObject(file, member.Item, where);
        WornPlace place;
        // Offsets may be negative, so a place can start above or left of the figure's corner.
        // Width and height start at 1, so no place is empty.
        place.X = file.Integer(member.Item, where, "x", -FigureReach, FigureReach);
        place.Y = file.Integer(member.Item, where, "y", -FigureReach, FigureReach);
        place.W = file.Integer(member.Item, where, "w", 1, FigureReach);
        place.H = file.Integer(member.Item, where, "h", 1, FigureReach);
        place.Z = file.Integer(member.Item, where, "z", 0, 100);
        read.emplace(std::string(member.Key), place);
    }
    // No item has to name the left hand as its slot, so the slot check in ReadKind would not
    // notice that it is missing.
    if (read.find(ItemCatalog::LeftHand) == read.end()) {
        file.Fail("places", "the left hand is missing");
    }
    return read;
}

// Reads the effects independently of one another; an item may have several or none. Presence is
// what counts: a heal of 0 still sets the optional and makes ItemKind::Usable true, while leaving
// out all three makes the item unusable. A taught spell's pid is kept as text and is not looked up
// here.
void ReadEffects(const RulesFile& file, const Value& entry, const std::string& where, ItemKind& kind) {
    if (Has(entry, "heal")) {
        kind.Heal = file.Number(entry, where, "heal", 0.0, MostRestored);
    }
    if (Has(entry, "mana")) {
        kind.Mana = file.Number(entry, where, "mana", 0.0, MostRestored);
    }
    if (Has(entry, "teaches")) {
        kind.Teaches = file.Text(entry, where, "teaches");
    }
}

ItemKind ReadKind(const RulesFile& file, const Value& entry, const std::string& where, int categories,
                  const std::map<std::string, WornPlace, std::less<>>& places) {
    ExpectObject(file, entry, where);
    ItemKind kind;
    kind.Key = file.Text(entry, where, "key");
    kind.Type = file.Integer(entry, where, "type", 1, HighestItemType);
    kind.Name = file.Text(entry, where, "name");
    kind.Picture = file.Text(entry, where, "picture");
    kind.Description = file.Text(entry, where, "description");
    // `categories` is the number of categories, and index 0 is excluded. With 5 categories an item
    // may name 1 to 4.
    kind.Category = file.Integer(entry, where, "category", 1, categories - 1);
    kind.TwoHanded = Flag(file, entry, where, "twoHanded");
    kind.Stackable = Flag(file, entry, where, "stackable");
    // Without a slot, Slot stays empty, which is how ItemKind::Wearable tells that the item cannot
    // be worn.
    if (Has(entry, "slot")) {
        kind.Slot = file.Text(entry, where, "slot");
        if (places.find(kind.Slot) == places.end()) {
            file.Fail(RulesFile::Path(where, "slot"), "names no place of 'places'");
        }
        // A stack is one row with a count, and being worn is marked on the row, so wearing one
        // piece would mark the whole stack.
        if (kind.Stackable) {
            file.Fail(RulesFile::Path(where, "slot"), "a stackable item cannot be worn");
        }
    }
    ReadEffects(file, entry, where, kind);
    return kind;
}

std::vector<ItemKind> ReadKinds(const RulesFile& file, int categories,
                                const std::map<std::string, WornPlace, std::less<>>& places) {
    std::vector<ItemKind> kinds;
    std::set<std::string> keys;
    int index = 0;
    for (const Value entry : List(file, "items").Elements()) {
        const std::string where = Element("items", index++);
        ItemKind kind = ReadKind(file, entry, where, categories, places);
        // The set takes a copy of the key, and this must come before the move below, which leaves
        // kind.Key unspecified.
        if (!keys.insert(kind.Key).second) {
            file.Fail(RulesFile::Path(where, "key"), "repeats item '" + kind.Key + "'");
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

std::vector<ResourceKind> ReadResources(const RulesFile& file) {
    std::vector<ResourceKind> resources;
    std::set<std::string> keys;
    int index = 0;
    for (const Value entry : List(file, "resources").Elements()) {
        const std::string where = Element("resources", index++);
        ExpectObject(file, entry, where);
        ResourceKind resource;
        resource.Key = file.Text(entry, where, "key");
        resource.Name = file.Text(entry, where, "name");
        resource.Picture = file.Text(entry, where, "picture");
        resource.Packaged = Flag(file, entry, where, "packaged");
        if (Has(entry, "from")) {
            resource.From = file.Text(entry, where, "from");
        }
        // Resources have their own key set, so a resource may share its key with an item but not
        // with another resource.
        if (!keys.insert(resource.Key).second) {
            file.Fail(RulesFile::Path(where, "key"), "repeats resource '" + resource.Key + "'");
        }
        resources.push_back(std::move(resource));
    }
    return resources;
}

std::vector<StarterItem> ReadStarterKit(const RulesFile& file, const std::vector<ItemKind>& kinds) {
    std::vector<StarterItem> kit;
    int index = 0;
    for (const Value entry : List(file, "starterKit").Elements()) {
        const std::string where = Element("starterKit", index++);
        ExpectObject(file, entry, where);
        StarterItem item;
        item.Kind = file.Text(entry, where, "item");
        item.Count = file.Integer(entry, where, "count", 1, LargestKit);
        // Kinds are searched by key alone, so the kit may name an item wherever it stands in the
        // list. Two kit entries may name the same item.
        const bool known = std::any_of(kinds.begin(), kinds.end(),
                                       [&](const ItemKind& kind) { return kind.Key == item.Kind; });
        if (!known) {
            file.Fail(RulesFile::Path(where, "item"), "names no item of 'items'");
        }
        kit.push_back(std::move(item));
    }
    return kit;
}

} // namespace

ItemCatalog ItemCatalogReader::Read(const std::filesystem::path& folder) {
    const RulesFile file(folder, FileName);
    std::vector<std::string> categories = ReadCategories(file);
    std::map<std::string, WornPlace, std::less<>> places = ReadPlaces(file);
    // The count is taken here, before the categories are moved into the catalog below. The parts
    // stay local until all of them have been read, so a failure never yields a partly filled
    // catalog.
    std::vector<ItemKind> kinds = ReadKinds(file, static_cast<int>(categories.size()), places);
    std::vector<ResourceKind> resources = ReadResources(file);
    std::vector<StarterItem> kit = ReadStarterKit(file, kinds);
    const double fullMana = file.Number(file.Root(), "", "fullMana", 0.0, MostRestored);
    return ItemCatalog(std::move(categories), std::move(places), std::move(kinds), std::move(resources),
                       std::move(kit), fullMana);
}

} // namespace TuvraServer
