/*
 * Tests the catalog of items, resources, wearing places and starter kit, and the reader that loads
 * it from items.json. The packaged file is read as it is to check that it offers what a newcomer
 * needs, while a small test catalog serves the rules on categories and left hand use. For the
 * error cases ItemsText takes the packaged text, changes one piece and hands it back to be written
 * into a temporary folder. Those cases therefore depend on the exact wording and spacing of the
 * packaged items.json.
 */
#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"
#include "server/TestItems.h"
#include "server/inventory/ItemCatalogReader.h"
#include "server/rules/RulesLoader.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace TuvraServer {
namespace {

std::filesystem::path PackagedRules() {
    return RulesLoader::FindFolder(TUVRA_BIN_DIR);
}

TEST(ItemCatalogTest, ThePackagedItemsGiveANewcomerSomethingOfEveryKindToWearAndUse) {
    const ItemCatalog catalog = ItemCatalogReader::Read(PackagedRules());
    const ItemKind* sword = catalog.Find("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(sword->Wearable());
    EXPECT_TRUE(sword->FitsLeftHand());
    EXPECT_NE(catalog.Place(sword->Slot), nullptr);
    ASSERT_NE(catalog.Find("potion_health"), nullptr);
    // A potion with no healing set counts as 0 here and fails the check, where reading the empty
    // optional directly would be undefined.
    EXPECT_GT(catalog.Find("potion_health")->Heal.value_or(0.0), 0.0);
    ASSERT_NE(catalog.Find("scroll_fireball"), nullptr);
    EXPECT_TRUE(catalog.Find("scroll_fireball")->Teaches.has_value());

    // Each flag is raised by at least one item of the kit, and one item may raise several.
    // Gathering them first leaves the order and size of the kit free to change.
    bool weapon = false, armour = false, ring = false, potion = false, scroll = false;
    for (const StarterItem& entry : catalog.StarterKit()) {
        // The lookup can be dereferenced because the reader refuses a kit entry that names no
        // item, which one of the error cases below covers.
        const ItemKind& kind = *catalog.Find(entry.Kind);
        weapon |= kind.Type == ItemKind::WeaponType;
        armour |= kind.Slot == "body" || kind.Slot == "head";
        ring |= kind.Slot == "ring";
        potion |= kind.Heal.has_value();
        scroll |= kind.Teaches.has_value();
    }
    EXPECT_TRUE(weapon && armour && ring && potion && scroll);
    // Every gathered world item gives a resource; chests' finds are resources too.
    for (const char* type : {"w0", "w3", "k0", "k4", "h0", "h2", "m0"}) {
        EXPECT_NE(catalog.GatheredFrom(type), nullptr) << type;
    }
    // Pins one exact pairing, since the loop above only asks that some resource is found.
    EXPECT_EQ(catalog.GatheredFrom("k2")->Key, "ore_k2");
    for (const char* find : {"herb_h0", "herb_h1", "herb_h2", "ore_k1", "ore_k2", "ore_k3", "gold"}) {
        EXPECT_NE(catalog.FindResource(find), nullptr) << find;
    }
}

TEST(ItemCatalogTest, TheFirstCategoryListsEveryItemTheOthersTheirOwnAndNoneBeyondTheList) {
    const ItemCatalog catalog = Testing::TestItemCatalog();
    const ItemKind& sword = *catalog.Find("sword");
    const ItemKind& potion = *catalog.Find("potion_health");
    // Category 0 takes in both items whatever their own category is; category 1 holds the sword
    // but not the potion.
    EXPECT_TRUE(catalog.InCategory(sword, 0));
    EXPECT_TRUE(catalog.InCategory(potion, 0));
    EXPECT_TRUE(catalog.InCategory(sword, 1));
    EXPECT_FALSE(catalog.InCategory(potion, 1));
    EXPECT_FALSE(catalog.InCategory(sword, -1));
    // The number of categories is the first index past the end of the list, so it must be refused
    // just like -1.
    EXPECT_FALSE(catalog.InCategory(sword, static_cast<int>(catalog.Categories().size())));
}

TEST(ItemCatalogTest, OnlyOneHandedWeaponsAndShieldsFitTheLeftHand) {
    const ItemCatalog catalog = Testing::TestItemCatalog();
    EXPECT_TRUE(catalog.Find("dagger")->FitsLeftHand());
    EXPECT_TRUE(catalog.Find("shield")->FitsLeftHand());
    EXPECT_FALSE(catalog.Find("great_axe")->FitsLeftHand());
    EXPECT_FALSE(catalog.Find("ring")->FitsLeftHand());
}

// The packaged items.json with one piece of its text replaced.
std::string ItemsText(const std::string& from, const std::string& to) {
    std::string text = *Platform::Storage::AtomicFile::Read(PackagedRules() / ItemCatalogReader::FileName);
    // Only the first match is replaced. That is why the edits to type and category below show up
    // under items[0], the first item in the file.
    const std::size_t at = text.find(from);
    // A piece that is no longer in the file stops the test with a clear message. Otherwise the
    // case would quietly read the unchanged file and look like a fault in the reader.
    if (at == std::string::npos) {
        throw std::runtime_error("items.json has no " + from);
    }
    return text.replace(at, from.size(), to);
}

TEST(ItemCatalogTest, ABadItemsFileFailsNamingTheField) {
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Each case makes one edit that keeps the JSON well formed, so it is the reader's own checks
    // that must object. The index in the message is where the edit lands: renaming the dagger,
    // second in the list, to sword gives items[1]. A twoHanded of 0 is refused as well, since a
    // number does not stand in for true or false.
    const Case cases[] = {
        {ItemsText(R"("key": "dagger")", R"("key": "sword")"), "field 'items[1].key': repeats item 'sword'"},
        {ItemsText(R"("slot": "right_hand" },)", R"("slot": "tail" },)"),
         "field 'items[0].slot': names no place"},
        {ItemsText(R"("stackable": true, "heal": 30)", R"("stackable": true, "slot": "body", "heal": 30)"),
         "field 'items[11].slot': a stackable item cannot be worn"},
        {ItemsText(R"({ "item": "dagger")", R"({ "item": "bow")"),
         "field 'starterKit[1].item': names no item"},
        {ItemsText(R"("key": "sword", "type": 7)", R"("key": "sword", "type": 0)"),
         "field 'items[0].type': must be from"},
        {ItemsText(R"("category": 1,)", R"("category": 0,)"), "field 'items[0].category': must be from"},
        {ItemsText(R"("twoHanded": false, "stackable": false, "slot": "right_hand" },)",
                   R"("twoHanded": 0, "stackable": false, "slot": "right_hand" },)"),
         "field 'items[0].twoHanded': expected true or false"},
        {ItemsText(R"("left_hand":)", R"("left_paw":)"), "field 'places': the left hand is missing"},
        {ItemsText(R"("w": 70,  "h": 60,)", R"("w": 0,  "h": 60,)"), "field 'places.head.w': must be from"},
        {ItemsText(R"("name": "Фиалка")", R"("name": "")"), "field 'resources[6].name': expected a text"},
    };
    Testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        // The same file is written over for every case, so an edit does not carry into the next
        // one.
        ASSERT_TRUE(
            Platform::Storage::AtomicFile::Write(folder.Path() / ItemCatalogReader::FileName, c.Text));
        try {
            ItemCatalogReader::Read(folder.Path());
            // Reached only when the reader accepts the bad file. The failure does not end the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const RulesError& error) {
            // Compares only the start of the message, so the cases can leave out what follows,
            // such as the limits after "must be from". An exception of another type is not caught
            // here and fails the test.
            EXPECT_EQ(std::string(error.what()).rfind("items.json: " + c.Error, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace TuvraServer
