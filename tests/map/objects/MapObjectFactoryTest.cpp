/*
 * Covers the factories that turn a type name into a tree, stone, herb, mushroom or chest, and what
 * those objects do once they stand in the scene. A factory looks the type up in its presets,
 * instantiates the template named there, expects the kind's own component on it, then places and
 * dresses the object. Trees read the season from the shared season source, while stones, herbs and
 * chests receive it as an argument. The objects belong to the scene, so they outlive the factory
 * that made them. Two further tests cover the parsing of the preset tables.
 */
#include "../../platform/scene/SceneTestSupport.h"
#include "MapObjectTestSupport.h"
#include "environment/IManagerSeasonsYear.h"
#include "map/objects/ChestFactory.h"
#include "map/objects/HerbFactory.h"
#include "map/objects/MapObjectPresets.h"
#include "map/objects/MissingPresetError.h"
#include "map/objects/MushroomFactory.h"
#include "map/objects/StoneFactory.h"
#include "map/objects/TreeFactory.h"
#include "platform/json/JsonError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace Environment::Map::Object::Interactive {
namespace {

using Platform::Scene::Vector3;

using MapObjectTests::FixedSeason;

// A part whose colour the season changes: red in summer, green in spring, orange in autumn, white in winter.
constexpr const char* SeasonalPart =
    R"({"name": "leaf", "mesh": {"primitive": "box"}, "material": {"color": "#ff0000"},
    "components": [{"type": "WeatherMaterialSwitch", "spring": [{"color": "#00ff00"}],
                    "autumn": [{"color": "#ff8000"}], "winter": [{"color": "#ffffff"}]}]})";

// The presets every test starts from: one type per kind, plus the odd templates the cases need.
class MapObjectFactoryTest : public MapObjectTests::MapObjectScene {
protected:
    // The factories below are members and are therefore built before this body runs. That works
    // because a template is looked up when an object is created, not when its factory is
    // constructed.
    MapObjectFactoryTest() {
        // The scale of 1.2 differs from the 0.75 and 0.5 of the chopping levels, so a test can
        // tell an untouched tree from a shrunken one. The scanned model sits one level down, which
        // makes activation resolve a path and not just a child's name.
        Templates["tree"] = R"({"name": "tree", "scale": [1.2, 1.2, 1.2],
            "components": [{"type": "TreeObject", "inactiveModel": "crown", "activeModel": "marked/crown"}],
            "children": [{"name": "crown"}, {"name": "marked", "children": [{"name": "crown", "active": false}]}]})";
        Templates["bare_tree"] = R"({"components": [{"type": "TreeObject"}]})";
        Templates["marked_only"] = R"({"components": [{"type": "TreeObject", "activeModel": "glow"}],
            "children": [{"name": "glow", "active": false}]})";
        // Has no component of any kind, for the case where a preset names a template that does not
        // fit its factory.
        Templates["rock"] = R"({"name": "rock"})";
        // The box is longest along x here and along z in stone_deep, so the stopping distance has
        // to consider both sides.
        Templates["stone_wide"] = R"({"components": [{"type": "StoneObject", "inactiveModel": "plain",
            "activeModel": "ore"}, {"type": "BoxCollider", "size": [3, 1, 2]}],
            "children": [{"name": "plain"}, {"name": "ore", "active": false}]})";
        Templates["stone_deep"] =
            R"({"components": [{"type": "StoneObject"}, {"type": "BoxCollider", "size": [2, 1, 3]}]})";
        Templates["stone_loose"] = R"({"components": [{"type": "StoneObject"}]})";
        Templates["herb"] =
            R"({"components": [{"type": "HerbObject"}], "children": [)" + std::string(SeasonalPart) + "]}";
        Templates["mushroom"] = R"({"components": [{"type": "MushroomObject"}]})";
        Templates["chest"] =
            R"({"components": [{"type": "ChestObject"}], "children": [)" + std::string(SeasonalPart) + "]}";
        // The scanned model is hidden when the stone is made, and must still wear the season when shown.
        Templates["stone_seasonal"] = R"({"components": [{"type": "StoneObject", "activeModel": "ore"}],
            "children": [{"name": "ore", "active": false, "children": [)" +
                                      std::string(SeasonalPart) + "]}]}";
        Templates["tree_seasonal"] =
            R"({"components": [{"type": "TreeObject"}], "children": [)" + std::string(SeasonalPart) + "]}";
        // A switch on the object itself with no winter set.
        Templates["herb_bare"] = R"({"name": "herb_bare", "components": [{"type": "HerbObject"},
            {"type": "WeatherMaterialSwitch", "autumn": [{"color": "#ff8000"}]}]})";
        // A tile-layer hill whose top is at height 2 around the origin, and a crate standing on it that
        // is not ground.
        Templates["hill"] = R"({"layer": 8, "components": [{"type": "BoxCollider", "size": [10, 4, 10]}]})";
        Templates["crate"] =
            R"({"position": [0, 3, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
    }

    // The factory is gone when this returns, but the tree stays valid because the scene owns it.
    TreeObject& Tree(const std::string& templateName, const std::string& type = "w0") {
        TreeFactory factory(Library, {{{type, templateName}}}, Seasons);
        return factory.Create(type, {0, 0, 0});
    }
    StoneObject& Stone(const std::string& templateName) {
        StoneFactory factory(Library, {{{"k0", templateName}}});
        return factory.Create("k0", {0, 0, 0}, Season::Summer);
    }

    // Declared before Trees, which is constructed with it and reads the current season from it
    // whenever a tree is made.
    FixedSeason Seasons;
    // The type w1 deliberately names a template without a TreeObject.
    TreeFactory Trees{Library, {{{"w0", "tree"}, {"w1", "rock"}}}, Seasons};
    StoneFactory Stones{Library, {{{"k0", "stone_wide"}}}};
    HerbFactory Herbs{Library, {{{"h0", "herb"}}}};
    MushroomFactory Mushrooms{Library, {{{"m0", "mushroom"}}}};
    ChestFactory Chests{Library, {{{"s0", "chest"}}}};
};

TEST_F(MapObjectFactoryTest, ATypeWithoutAPresetFailsWithItsKindAndTypeAndMakesNothing) {
    struct Case {
        // The factories take different arguments, so each call is wrapped to fit into one table.
        std::function<void()> Create;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {[&] { Trees.Create("w9", {}); }, "No preset for tree type w9 exists"},
        {[&] { Stones.Create("k9", {}, Season::Winter); }, "No preset for stone type k9 exists"},
        {[&] { Herbs.Create("h9", {}, Season::Summer); }, "No preset for herb type h9 exists"},
        {[&] { Mushrooms.Create("m9", {}); }, "No preset for mushroom type m9 exists"},
        {[&] { Chests.Create("s9", {}, Season::Summer); }, "No preset for chest type s9 exists"},
        // Types compare exactly: no case folding, no trimming, no prefix match.
        {[&] { Trees.Create("W0", {}); }, "No preset for tree type W0 exists"},
        {[&] { Trees.Create("w0 ", {}); }, "No preset for tree type w0  exists"},
        {[&] { Trees.Create("w", {}); }, "No preset for tree type w exists"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the exact message is checked as well as the exception type. For
        // "w0 " the text has two blanks before "exists", one of them from the type itself.
        try {
            c.Create();
            ADD_FAILURE() << "no failure for: " << c.Message;
        } catch (const MissingPresetError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
    // The lookup has to fail before a template is instantiated; no frame is run here that could
    // clean up a leftover object.
    EXPECT_EQ(World.ObjectCount(), 0u);
}

TEST_F(MapObjectFactoryTest, ATemplateWithoutTheKindsComponentFailsAndLeavesNothingBehind) {
    EXPECT_THROW(Trees.Create("w1", {}), std::runtime_error);
    // Unlike a missing preset, this failure comes after the template was found, so an object may
    // already exist. Destroyed objects leave the scene at the end of a frame, hence the frame
    // before counting.
    World.RunFrame(0.0f);
    EXPECT_EQ(World.ObjectCount(), 0u);
}

TEST_F(MapObjectFactoryTest, TheFirstOfTwoPresetsWithTheSameTypeIsUsed) {
    TreeFactory factory(Library, {{{"w0", "bare_tree"}, {"w0", "tree"}}}, Seasons);
    // The bare_tree template gives no name of its own, so the object takes the template's name,
    // and that shows which preset was used.
    EXPECT_EQ(factory.Create("w0", {}).gameObject().Name(), "bare_tree");
}

TEST_F(MapObjectFactoryTest, EveryKindButTheMushroomStandsAtTheHeightItIsGiven) {
    // The hill's box is centred on the origin and 4 high, so its top is at 2. It reaches 5 units
    // out along x and z, which puts (1, -1) above it and (20, 20) well off it.
    Library.Instantiate("hill");
    Library.Instantiate("crate");
    const Vector3 onHill{1, 0, -1};

    TreeObject& tree = Trees.Create("w0", onHill);
    EXPECT_EQ(tree.Type, "w0");
    // The height stays 0 although the hill's top is at 2 there: these kinds trust the caller's
    // height and do not search for the ground.
    EXPECT_EQ(tree.transform().Position(), onHill);
    StoneObject& stone = Stones.Create("k0", onHill, Season::Summer);
    EXPECT_EQ(stone.Type, "k0");
    EXPECT_EQ(stone.transform().Position(), onHill);
    EXPECT_EQ(Herbs.Create("h0", onHill, Season::Summer).transform().Position(), onHill);
    EXPECT_EQ(Chests.Create("s0", onHill, Season::Summer).transform().Position(), onHill);

    // The mushroom lands on the hill's top, not on the crate above it; off the hill nothing is below
    // and it keeps its height.
    const Vector3 onTop = Mushrooms.Create("m0", {1, 0, -1}).transform().Position();
    // A tolerance is used for the height alone, because it is found from the collider; x and z
    // must come through unchanged.
    EXPECT_NEAR(onTop.y, 2.0f, 1e-4f);
    EXPECT_EQ(onTop.x, 1.0f);
    EXPECT_EQ(onTop.z, -1.0f);
    EXPECT_EQ(Mushrooms.Create("m0", {20, 0.5f, 20}).transform().Position(), Vector3(20, 0.5f, 20));
}

TEST_F(MapObjectFactoryTest, ChoppingLevelsShrinkATreeInTwoSteps) {
    struct Case {
        std::vector<int> Levels;
        float Scale;
    };
    // The levels set fixed scales and do not multiply: 2 gives 0.75 and 3 gives 0.5, whatever the
    // template's 1.2 was. Other levels, such as 0, 1 and 4, leave the scale as it is, so going
    // from 3 back to 1 stays at 0.5 and the tree does not grow again.
    const std::vector<Case> cases = {
        {{1}, 1.2f}, {{2}, 0.75f},   {{3}, 0.5f},    {{4}, 1.2f},
        {{0}, 1.2f}, {{2, 3}, 0.5f}, {{3, 4}, 0.5f}, {{3, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        // A new tree for each case, since a scale set by an earlier case would not be undone.
        TreeObject& tree = Trees.Create("w0", {});
        for (int level : c.Levels) {
            tree.SetLevel(level);
        }
        EXPECT_EQ(tree.transform().LocalScale(), Vector3(c.Scale)) << "after level " << c.Levels.back();
    }
}

TEST_F(MapObjectFactoryTest, ActivationSwapsThePlainModelForTheScannedOneForGood) {
    TreeObject& tree = Trees.Create("w0", {});
    Platform::Scene::GameObject& plain = tree.transform().Find("crown")->gameObject();
    Platform::Scene::GameObject& marked = tree.transform().Find("marked/crown")->gameObject();
    // The parent of the scanned crown is active and only the crown itself is switched off, so
    // activation has to reach that inner object.
    EXPECT_FALSE(tree.Active);
    EXPECT_TRUE(plain.ActiveInHierarchy());
    EXPECT_FALSE(marked.ActiveInHierarchy());

    tree.Activate();
    // The second call must change nothing: activation is a one-way step, not a toggle.
    tree.Activate();
    EXPECT_TRUE(tree.Active);
    EXPECT_FALSE(plain.ActiveInHierarchy());
    EXPECT_TRUE(marked.ActiveInHierarchy());

    StoneObject& stone = Stones.Create("k0", {}, Season::Summer);
    stone.Activate();
    EXPECT_TRUE(stone.Active);
    EXPECT_FALSE(stone.transform().Find("plain")->gameObject().ActiveSelf());
    EXPECT_TRUE(stone.transform().Find("ore")->gameObject().ActiveSelf());
}

TEST_F(MapObjectFactoryTest, ActivationChangesOnlyTheModelsATemplateHas) {
    TreeObject& bare = Tree("bare_tree");
    // With neither model named, activation just sets the flag, and the tree itself must stay
    // visible.
    bare.Activate();
    EXPECT_TRUE(bare.Active);
    EXPECT_TRUE(bare.gameObject().ActiveSelf());

    // Here no plain model is named, so there is nothing to hide and the scanned one still has to
    // appear.
    TreeObject& markedOnly = Tree("marked_only");
    markedOnly.Activate();
    EXPECT_TRUE(markedOnly.transform().Find("glow")->gameObject().ActiveSelf());
}

TEST_F(MapObjectFactoryTest, ADiggerStopsHalfTheLongerSideOfTheStonesBoxAway) {
    // The boxes measure 3 by 2 and 2 by 3 on the ground, so both give max(3, 2) / 2 = 1.5. A stone
    // without a box gives 0, so a missing collider is not an error.
    EXPECT_FLOAT_EQ(Stone("stone_wide").GetStoppingDist(), 1.5f);
    EXPECT_FLOAT_EQ(Stone("stone_deep").GetStoppingDist(), 1.5f);
    EXPECT_FLOAT_EQ(Stone("stone_loose").GetStoppingDist(), 0.0f);
}

TEST_F(MapObjectFactoryTest, DisposingAnObjectDestroysItsWholeTreeAtTheEndOfTheFrame) {
    TreeObject& tree = Trees.Create("w0", {});
    Platform::Scene::ObjectHandle handle = tree.gameObject().Handle();
    tree.DisposeItem();
    // The object is marked as destroyed at once, yet the handle still reaches it until the frame
    // ends. Code that holds an object across DisposeItem within a frame therefore has to check
    // this mark.
    EXPECT_TRUE(handle->IsDestroyed());
    World.RunFrame(0.0f);
    EXPECT_FALSE(handle);
    // The template makes four objects, the tree, its crown, the marked holder and the crown inside
    // that; a count of zero shows that the children went with the root.
    EXPECT_EQ(World.ObjectCount(), 0u);
}

// The leaf hangs directly below herbs, chests and trees but below the ore model in the seasonal
// stone, so both places are tried. The object must have a leaf in one of them, as the result is
// used without a further check.
Platform::Scene::Color LeafColour(const MapObjectBase& object) {
    const Platform::Scene::Transform* leaf = object.transform().Find("leaf");
    if (leaf == nullptr) {
        leaf = object.transform().Find("ore/leaf");
    }
    return leaf->gameObject().GetComponent<Platform::Scene::MeshRenderer>()->Material.Color;
}

TEST_F(MapObjectFactoryTest, SeasonalKindsWearTheSeasonTheyAreMadeIn) {
    struct Case {
        Season Of;
        Platform::Scene::Color Colour;
    };
    // The expected colours are those of the leaf's template: #ff8000 has a green byte of 0x80,
    // which is 128, hence 128 / 255. Summer has no set and shows the leaf's own red.
    const std::vector<Case> cases = {
        {Season::Summer, {1, 0, 0, 1}},
        {Season::Spring, {0, 1, 0, 1}},
        {Season::Autumn, {1, 128.0f / 255.0f, 0, 1}},
        {Season::Winter, {1, 1, 1, 1}},
    };
    StoneFactory stones(Library, {{{"k5", "stone_seasonal"}}});
    for (const Case& c : cases) {
        EXPECT_EQ(LeafColour(Herbs.Create("h0", {}, c.Of)), c.Colour);
        EXPECT_EQ(LeafColour(Chests.Create("s0", {}, c.Of)), c.Colour);
        StoneObject& stone = stones.Create("k5", {}, c.Of);
        // The leaf sits under the model that activation reveals. The season was applied while that
        // model was still hidden, so the colour read afterwards shows that inactive children were
        // dressed too.
        stone.Activate();
        EXPECT_EQ(LeafColour(stone), c.Colour);
        // The tree factory takes no season argument, so the source has to change before the tree
        // is created.
        Seasons.Current = c.Of;
        TreeFactory trees(Library, {{{"w5", "tree_seasonal"}}}, Seasons);
        EXPECT_EQ(LeafColour(trees.Create("w5", {})), c.Colour);
    }
}

TEST_F(MapObjectFactoryTest, AnObjectsOwnSwitchIsAskedTwiceAndReportsAMissingSetEachTime) {
    SceneTests::LogCapture log;
    HerbFactory herbs(Library, {{{"h1", "herb_bare"}}});
    herbs.Create("h1", {}, Season::Summer);
    // Summer has no set in this template either, but asking for it is not reported; the short text
    // would match a message for any season.
    EXPECT_EQ(log.Count("weather material"), 0u);
    herbs.Create("h1", {}, Season::Winter);
    // A single winter creation produces both messages, because the switch on the root object is
    // asked two times while the herb is being dressed. A change that asks once would alter this
    // count.
    EXPECT_EQ(log.Count("No Winter weather material on herb_bare object"), 2u);
}

TEST(MapObjectPresets, ReadsTheFiveTablesInOrder) {
    const MapObjectPresets presets = MapObjectPresets::Parse(R"({
        "trees": [{"type": "w0", "template": "objects/oak"}, {"type": "w1", "template": "objects/pine"}],
        "stones": [{"type": "k0", "template": "objects/stone"}],
        "herbs": [{"type": "h0", "template": "objects/herb"}],
        "mushrooms": [{"type": "m0", "template": "objects/mushroom"}]})");
    ASSERT_EQ(presets.Trees.TreePresets.size(), 2u);
    // The second row is checked because the order counts: when two rows share a type, a factory
    // uses the first.
    EXPECT_EQ(presets.Trees.TreePresets[1].Type, "w1");
    EXPECT_EQ(presets.Trees.TreePresets[1].Template, "objects/pine");
    EXPECT_EQ(presets.Stones.StonePresets[0].Template, "objects/stone");
    EXPECT_EQ(presets.Herbs.HerbPresets[0].Type, "h0");
    // The mushroom table keeps its rows in a field called TreePresets, just as the tree table
    // does.
    EXPECT_EQ(presets.Mushrooms.TreePresets[0].Template, "objects/mushroom");
    // The text has no chests entry, so a missing table reads as an empty one and is not an error.
    EXPECT_TRUE(presets.Chests._chestPresets.empty());
}

TEST(MapObjectPresets, RefusesRowsWithoutTypeOrTemplateAndTablesThatAreNoArrays) {
    // A row needs both fields. A missing template and a missing type are each refused as an
    // invalid argument, while the wrong JSON kind for a whole table is a JSON error.
    EXPECT_THROW(MapObjectPresets::Parse(R"({"trees": [{"type": "w0"}]})"), std::invalid_argument);
    EXPECT_THROW(MapObjectPresets::Parse(R"({"chests": [{"template": "objects/chest"}]})"),
                 std::invalid_argument);
    EXPECT_THROW(MapObjectPresets::Parse(R"({"stones": 3})"), Platform::Json::JsonError);
    // An object in place of the array is refused as well, even though it looks like a single row.
    EXPECT_THROW(MapObjectPresets::Parse(R"({"herbs": {"type": "h0"}})"), Platform::Json::JsonError);
}

} // namespace
} // namespace Environment::Map::Object::Interactive
