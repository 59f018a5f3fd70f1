/*
 * Checks how WorldTemplates joins the template library, the colour palette and the component
 * registry. Constructing it loads the palette from the assets folder and registers component
 * types; instantiating a template then looks up its "@" colours. Two tests use a small folder
 * written for them, and the last loads the packaged assets.
 */
#include "app/WorldTemplates.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateError.h"
#include "platform/storage/ResourceLocator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace TuvraClient::Base {
namespace {

// An assets folder of its own with a palette and one template naming a palette colour.
class WorldTemplatesTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("world_templates_" + std::to_string(::getpid()));
    Platform::Scene::Scene scene;
    Platform::Scene::ComponentRegistry registry;

    void SetUp() override { Write("templates/tiles/sand.json", R"({ "material": { "color": "@sand" } })"); }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // Creates the parent folders first, since ofstream does not. The temporary stream closes at
    // the end of its statement, so the file is complete before anything reads it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name) << text;
    }
};

TEST_F(WorldTemplatesTest, TemplatesTakeTheirColoursFromThePackagedPalette) {
    // Written before WorldTemplates is built, because the palette is read in its constructor.
    Write("art/palette.json", R"({ "colors": { "sand": "#ff0000" } })");
    WorldTemplates templates(scene, registry, Platform::Storage::ResourceLocator(assets));
    auto& sand = templates.Library().Instantiate("tiles/sand");
    EXPECT_FLOAT_EQ(sand.GetComponent<Platform::Scene::MeshRenderer>()->Material.Color.r, 1.0f);
    // The constructor also fills the registry, so templates can name these component types.
    for (const char* type : {"WeatherMaterialSwitch", "MapTile", "Mountain", "TreeObject", "StoneObject",
                             "Castle", "ObjectActivator"}) {
        EXPECT_TRUE(registry.Contains(type)) << type;
    }
}

TEST_F(WorldTemplatesTest, ABadPaletteIsLoggedAndItsNamesThenFail) {
    Write("art/palette.json", R"({ "colors": { "sand": "red" } })");
    // The capture has to exist before WorldTemplates, which logs the bad colour while it is being
    // built. Construction itself succeeds; the error is thrown only when a template asks for that
    // colour.
    SceneTests::LogCapture log;
    WorldTemplates templates(scene, registry, Platform::Storage::ResourceLocator(assets));
    EXPECT_EQ(log.Count("template 'art/palette': field 'colors.sand'"), 1u);
    EXPECT_THROW(templates.Library().Instantiate("tiles/sand"), Platform::Scene::TemplateError);
}

TEST(WorldTemplatesPackaged, ThePackagedPaletteLoads) {
    Platform::Scene::Scene scene;
    Platform::Scene::ComponentRegistry registry;
    SceneTests::LogCapture log;
    WorldTemplates templates(scene, registry, Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets"));
    // The lower bound catches a palette that loads without complaint but is empty or cut short.
    EXPECT_GT(templates.Library().Palette().Size(), 50u);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace TuvraClient::Base
