// The packaged object and building templates, read as the game reads them: every preset makes its kind,
// every model part exists, every seasonal part has all three sets.
#include "../../platform/scene/SceneTestSupport.h"
#include "MapObjectTestSupport.h"
#include "PackagedTemplates.h"
#include "core/log/AppLogger.h"
#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/CastleGate.h"
#include "map/buildings/MapObjectsInstaller.h"
#include "map/buildings/ObjectActivator.h"
#include "map/buildings/PortObj.h"
#include "map/objects/MapObjectPresets.h"
#include "map/objects/MushroomObject.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

#include <filesystem>
#include <set>
#include <string>

namespace Environment::Map::Object::Interactive {
namespace {

using MapObjectTests::PackagedObjects;

// Runs the real packaged templates through the base fixture's scene and library, where other tests
// may supply their own texts in Templates.
class MapObjectTemplatesTest : public MapObjectTests::MapObjectScene {
protected:
    MapObjectTemplatesTest() {
        // The base has already built Library by now, but its reader looks at Fallback at the time
        // of each call, so setting it here still takes effect. Templates stays empty in these
        // tests, so template texts come from the packaged folder.
        Fallback = PackagedObjects::Source();
        Library.SetPalette(PackagedObjects::Palette());
    }

    // The number of mesh parts below an object.
    static std::size_t PartCount(const Platform::Scene::GameObject& object) {
        // Passing true asks for parts below inactive objects as well, so the model that is
        // switched off counts towards the minimums too.
        return object.GetComponentsInChildren<Platform::Scene::MeshFilter>(true).size();
    }

    PackagedObjects Objects;
};

TEST_F(MapObjectTemplatesTest, EveryPresetMakesItsKindInEverySeasonWithoutAMissingSet) {
    // Opened before the season loop, so the counts at the end cover the objects made in all four
    // seasons.
    SceneTests::LogCapture log;
    const MapObjectPresets& presets = Objects.Presets();
    EXPECT_GE(presets.Trees.TreePresets.size(), 4u);
    EXPECT_GE(presets.Stones.StonePresets.size(), 3u);
    // The order of the tables matters here: w0 must be the first tree and k0 the first stone, not
    // merely present.
    EXPECT_EQ(presets.Trees.TreePresets.front().Type, "w0");
    EXPECT_EQ(presets.Stones.StonePresets.front().Type, "k0");
    for (Season season : {Season::Spring, Season::Summer, Season::Autumn, Season::Winter}) {
        // The season reaches the objects in two ways: the tree factory gets this manager, while
        // stones, herbs and chests take the season as an argument to Create. Both must agree, so
        // it is set before the factories are made. Mushrooms are given no season.
        Objects.Seasons.Current = season;
        auto factories = Objects.Factories(Library);
        for (const ObjectPreset& preset : presets.Trees.TreePresets) {
            TreeObject& tree = factories.Trees.Create(preset.Type, {});
            // Both models are needed because Activate hides the first and shows the second.
            EXPECT_TRUE(tree.InactiveModel && tree.ActiveModel) << preset.Template;
            EXPECT_NE(tree.gameObject().GetComponent<Platform::Physics::BoxCollider>(), nullptr)
                << preset.Template;
            EXPECT_GE(PartCount(tree.gameObject()), 6u) << preset.Template;
        }
        for (const ObjectPreset& preset : presets.Stones.StonePresets) {
            StoneObject& stone = factories.Stones.Create(preset.Type, {}, season);
            EXPECT_TRUE(stone.InactiveModel && stone.ActiveModel) << preset.Template;
            // The comparison is strict: a distance of exactly 0.5 fails.
            EXPECT_GT(stone.GetStoppingDist(), 0.5f) << preset.Template;
            EXPECT_GE(PartCount(stone.gameObject()), 6u) << preset.Template;
        }
        for (const ObjectPreset& preset : presets.Herbs.HerbPresets) {
            EXPECT_GE(PartCount(factories.Herbs.Create(preset.Type, {}, season).gameObject()), 4u);
        }
        for (const ObjectPreset& preset : presets.Mushrooms.TreePresets) {
            EXPECT_GE(PartCount(factories.Mushrooms.Create(preset.Type, {}).gameObject()), 4u);
        }
        for (const ObjectPreset& preset : presets.Chests._chestPresets) {
            EXPECT_GE(PartCount(factories.Chests.Create(preset.Type, {}, season).gameObject()), 4u);
        }
    }
    EXPECT_EQ(log.Count("weather material"), 0u);
    EXPECT_EQ(log.Count("has no model part"), 0u);
}

// Templates are named by the presets alone: one that no preset names is never drawn.
TEST_F(MapObjectTemplatesTest, EveryObjectTemplateHasAPreset) {
    std::set<std::string> named;
    const MapObjectPresets& presets = Objects.Presets();
    // The tables are gathered as pointers to avoid copying them, which works because the five
    // lists share one type. A new preset table has to be added here, or its templates are reported
    // as unnamed.
    for (const auto* table :
         {&presets.Trees.TreePresets, &presets.Stones.StonePresets, &presets.Herbs.HerbPresets,
          &presets.Mushrooms.TreePresets, &presets.Chests._chestPresets}) {
        for (const ObjectPreset& preset : *table) {
            named.insert(preset.Template);
        }
    }
    for (const auto& entry :
         std::filesystem::directory_iterator(MapObjectTests::TemplateFolder() / "objects")) {
        // Rebuilds the form in which presets name a template: folder, slash, file name without
        // extension. The preset table itself becomes objects/map_object_presets and is left out
        // below. The iterator does not descend into subfolders, so templates there are not
        // checked.
        const std::string name = "objects/" + entry.path().stem().string();
        if (entry.path().extension() == ".json" && name != "objects/map_object_presets") {
            EXPECT_TRUE(named.contains(name)) << name;
        }
    }
}

TEST_F(MapObjectTemplatesTest, ScanningATreeOrStoneChangesHowItLooks) {
    auto factories = Objects.Factories(Library);
    // The list type is spelled out because a tree pointer and a stone pointer have no common type
    // to deduce; both convert to the scannable base.
    for (ScannableObject* object : std::initializer_list<ScannableObject*>{
             &factories.Trees.Create("w0", {}), &factories.Stones.Create("k1", {}, Season::Summer)}) {
        // Called without the true argument, unlike PartCount, so the number follows which model is
        // active. The final check therefore needs the two models to differ in their number of
        // renderers; equal numbers would fail it even if the swap worked.
        const std::size_t before =
            object->gameObject().GetComponentsInChildren<Platform::Scene::MeshRenderer>().size();
        EXPECT_TRUE(object->InactiveModel->ActiveInHierarchy());
        object->Activate();
        EXPECT_FALSE(object->InactiveModel->ActiveInHierarchy());
        EXPECT_TRUE(object->ActiveModel->ActiveInHierarchy());
        EXPECT_NE(object->gameObject().GetComponentsInChildren<Platform::Scene::MeshRenderer>().size(),
                  before);
    }
}

TEST_F(MapObjectTemplatesTest, TheBuildingsComeUpWithTheirPartsAndColliders) {
    TuvraClient::Services::AppLogger logger;
    auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
    TuvraClient::Network::SessionController session(std::move(socket), "key", logger);
    // Declared last so that it is destroyed first, while the session and logger it was built on
    // still exist.
    Object::MapObjectsInstaller installer(Library, session, {});

    Platform::Scene::GameObject& castle = installer.Castle().gameObject();
    EXPECT_NE(castle.GetComponentInChildren<Object::CastleGate>(), nullptr);
    // The numbers are minimums, so adding parts to a building keeps the test passing, while losing
    // enough of them fails it.
    EXPECT_GE(castle.GetComponentsInChildren<Platform::Physics::BoxCollider>().size(), 12u);
    EXPECT_GE(PartCount(castle), 60u);
    EXPECT_NE(installer.Academy().gameObject().GetComponentInChildren<Object::ObjectActivator>(), nullptr);
    EXPECT_GE(PartCount(installer.Port().gameObject()), 40u);
    EXPECT_GE(PartCount(installer.Academy().gameObject()), 30u);
}

} // namespace
} // namespace Environment::Map::Object::Interactive
