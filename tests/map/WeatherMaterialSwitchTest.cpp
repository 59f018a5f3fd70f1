/*
 * Exercises the component that swaps the material of its object's renderer when the season
 * changes. Make builds an object with a chosen main season and chosen material sets, a test then
 * asks for seasons, and Shown reads back the red value that the renderer ended up with. Since each
 * set has its own red value, that number tells which set was applied, while 0.5 means the object
 * kept its original look. The log capture covers requests for a season that has no set, and the
 * last test builds the switch from a JSON template instead.
 */
#include "map/tiles/WeatherMaterialSwitch.h"

#include "map/tiles/TileComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace Environment::Map {
namespace {

using Platform::Scene::Color;
using Platform::Scene::Material;

// Only red varies between the materials, so one float is enough to tell them apart.
Material Colored(float red) {
    return Material{Color(red, 0.0f, 0.0f, 1.0f), ""};
}

class WeatherMaterialSwitchTest : public ::testing::Test {
protected:
    Platform::Scene::Scene scene;
    SceneTests::LogCapture log;

    // An object drawn in red 0.5 whose switch has the given sets (red 0.1 spring, 0.3 autumn, 0.4 winter).
    WeatherMaterialSwitch& Make(SeasonType main, bool spring, bool autumn, bool winter) {
        Platform::Scene::GameObject& object = scene.CreateObject("leaf");
        object.AddComponent<Platform::Scene::MeshRenderer>().Material = Colored(0.5f);
        // The autumn set holds two materials. The object has one renderer and the tests expect 0.3
        // from it, so the second entry, 0.9, must not show up.
        return object.AddComponent<WeatherMaterialSwitch>(
            main,
            spring ? WeatherMaterialSwitch::Materials{Colored(0.1f)} : WeatherMaterialSwitch::Materials{},
            autumn ? WeatherMaterialSwitch::Materials{Colored(0.3f), Colored(0.9f)}
                   : WeatherMaterialSwitch::Materials{},
            winter ? WeatherMaterialSwitch::Materials{Colored(0.4f)} : WeatherMaterialSwitch::Materials{});
    }

    static float Shown(const WeatherMaterialSwitch& weather) {
        return weather.gameObject().GetComponent<Platform::Scene::MeshRenderer>()->Material.Color.r;
    }
};

TEST_F(WeatherMaterialSwitchTest, ShowsTheSeasonsSetOrKeepsItsOwnLook) {
    // Asking for the main season leaves the look alone even where a set exists: with winter as
    // main season, a winter request stays at 0.5 and not 0.4. Summer has no set at all, so asking
    // for it also keeps 0.5 and logs nothing.
    const struct {
        SeasonType Main;
        SeasonType Asked;
        float Shown;
    } cases[] = {
        {SeasonType::Summer, SeasonType::Spring, 0.1f}, {SeasonType::Summer, SeasonType::Autumn, 0.3f},
        {SeasonType::Summer, SeasonType::Winter, 0.4f}, {SeasonType::Summer, SeasonType::Summer, 0.5f},
        {SeasonType::Winter, SeasonType::Winter, 0.5f}, {SeasonType::Winter, SeasonType::Summer, 0.5f},
        {SeasonType::Winter, SeasonType::Spring, 0.1f},
    };
    for (const auto& c : cases) {
        // A new object for each row, because a switch keeps the last set applied and would carry
        // it into the next case.
        WeatherMaterialSwitch& weather = Make(c.Main, true, true, true);
        weather.TryChangeSeasonType(c.Asked);
        EXPECT_FLOAT_EQ(Shown(weather), c.Shown)
            << static_cast<int>(c.Main) << " " << static_cast<int>(c.Asked);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WeatherMaterialSwitchTest, KeepsTheLastSetItWasGiven) {
    WeatherMaterialSwitch& weather = Make(SeasonType::Summer, true, true, true);
    weather.TryChangeSeasonType(SeasonType::Winter);
    // Returning to the main season does not restore the original material: the winter value 0.4
    // stays until another set is applied.
    weather.TryChangeSeasonType(SeasonType::Summer);
    EXPECT_FLOAT_EQ(Shown(weather), 0.4f);
    weather.TrySetAutumn();
    EXPECT_FLOAT_EQ(Shown(weather), 0.3f);
}

TEST_F(WeatherMaterialSwitchTest, AMissingSetIsLoggedOncePerCallAndChangesNothing) {
    WeatherMaterialSwitch& weather = Make(SeasonType::Summer, false, false, false);
    weather.TryChangeSeasonType(SeasonType::Winter);
    // The repeated request must log again, which is why two Winter lines are expected below; a
    // missing set is not remembered as already reported.
    weather.TryChangeSeasonType(SeasonType::Winter);
    weather.TrySetSpring();
    weather.TrySetAutumn();
    EXPECT_FLOAT_EQ(Shown(weather), 0.5f);
    EXPECT_EQ(log.Count("No Winter weather material on leaf object"), 2u);
    EXPECT_EQ(log.Count("No Spring weather material on leaf object"), 1u);
    EXPECT_EQ(log.Count("No Autumn weather material on leaf object"), 1u);
}

TEST_F(WeatherMaterialSwitchTest, TemplatesGiveTheMainSeasonAndTheSets) {
    Platform::Scene::ComponentRegistry registry;
    RegisterTileComponents(registry);
    // This source answers any template name with the same text, so the test needs no asset files.
    Platform::Scene::TemplateLibrary library(scene, registry, [](const std::string&) {
        return std::optional<std::string>(R"({ "name": "crown", "material": { "color": "#ff0000" },
            "components": [ { "type": "WeatherMaterialSwitch", "mainSeason": "autumn",
                              "winter": [ { "color": "#0000ff", "texture": "snow" } ] } ] })");
    });
    auto& weather = *library.Instantiate("crown").GetComponent<WeatherMaterialSwitch>();
    EXPECT_EQ(weather.MainSeasonType(), SeasonType::Autumn);
    weather.TryChangeSeasonType(SeasonType::Autumn);
    // The template lists no spring set, so this request is logged under the object's name from the
    // JSON, crown.
    weather.TryChangeSeasonType(SeasonType::Spring);
    EXPECT_EQ(log.Count("No Spring weather material on crown object"), 1u);
    // Starting from pure red, a blue of 1 proves the winter material arrived, and the texture
    // check shows that the whole material is replaced, not just its colour.
    weather.TryChangeSeasonType(SeasonType::Winter);
    const Material& shown = weather.gameObject().GetComponent<Platform::Scene::MeshRenderer>()->Material;
    EXPECT_FLOAT_EQ(shown.Color.b, 1.0f);
    EXPECT_EQ(shown.Texture, "snow");
}

} // namespace
} // namespace Environment::Map
