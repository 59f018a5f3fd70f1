/*
 * Checks that a mountain built from the packaged templates is coloured for the season in force
 * when it is placed. For each season the test sets up a new scene, places one mountain and
 * compares its foot with a palette entry. The expected colours are read from the same assets
 * folder as the templates, so editing a shade in the palette does not break the test.
 */
#include "app/PackagedMountains.h"

#include "app/WorldTemplates.h"
#include "environment/ManagerSeasonsYear.h"
#include "map/mountains/MountainsProvider.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/ResourceLocator.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace TuvraClient::Base {
namespace {

using Environment::Map::SeasonType;

// The colour of the named part of a placed mountain.
Platform::Scene::Color PartColour(Platform::Scene::GameObject& mountain, const std::string& name) {
    // Takes the first renderer whose object has the name. A missing part fails the test but still
    // returns a default colour, so the caller can go on.
    for (auto* renderer : mountain.GetComponentsInChildren<Platform::Scene::MeshRenderer>()) {
        if (renderer->gameObject().Name() == name) {
            return renderer->Material.Color;
        }
    }
    ADD_FAILURE() << "no part " << name;
    return {};
}

// Reads the palette file itself and does not ask WorldTemplates for it, so the expected colour is
// found separately from the code under test.
Platform::Scene::Color PaletteColour(const std::string& name) {
    std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto palette = Platform::Scene::ColorPalette::FromJson("art/palette", text.str());
    const Platform::Scene::Color* colour = palette.Find(name);
    EXPECT_NE(colour, nullptr) << name;
    return colour != nullptr ? *colour : Platform::Scene::Color{};
}

// A placed mountain wears the season the scenery shows, like the tiles around it: its rocky foot is
// snowed over in winter and stays scree in summer.
TEST(PackagedMountainsTest, APlacedMountainIsDressedForTheCurrentSeason) {
    struct Case {
        SeasonType Season;
        const char* FootColour;
    };
    for (const Case& c :
         {Case{SeasonType::Summer, "rock.scree"}, Case{SeasonType::Winter, "rock.ground.winter"}}) {
        // Rebuilt for each season, so the placed mountain is called mountain_0 both times and no
        // colour carries over from the case before.
        Platform::Scene::Scene scene;
        Platform::Scene::ComponentRegistry registry;
        WorldTemplates templates(scene, registry,
                                 Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets"));
        Environment::Map::MountainsProvider provider(
            Environment::Map::MountainsProvider::Settings::Packaged(), templates.Library(), {});
        Environment::Weather::ManagerSeasonsYear seasons;
        // Set before Place, so the mountain is placed with the season already chosen.
        seasons.SetCurrentSeason(c.Season);
        PackagedMountains mountains(provider, seasons);

        mountains.Place(0, 0, {10.0f, 0.0f, 20.0f});
        Platform::Scene::GameObject* placed = scene.Find("mountain_0");
        ASSERT_NE(placed, nullptr);
        const Platform::Scene::Color want = PaletteColour(c.FootColour);
        const Platform::Scene::Color foot = PartColour(*placed, "foot");
        // Red, green and blue are compared; alpha is not.
        EXPECT_FLOAT_EQ(foot.r, want.r) << c.FootColour;
        EXPECT_FLOAT_EQ(foot.g, want.g) << c.FootColour;
        EXPECT_FLOAT_EQ(foot.b, want.b) << c.FootColour;
    }
}

} // namespace
} // namespace TuvraClient::Base
