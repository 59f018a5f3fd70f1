/*
 * Checks that a forest built from a JSON template switches between its summer, autumn and winter
 * looks. The fixture registers the scenery components, creates a sun and an environment,
 * instantiates the template and runs one frame, so each test starts in summer. Press feeds keys
 * into a frame, and ExpectLook compares the pieces, sun and post-processing profile with a row of
 * Looks. Ambient and fog values are checked separately against the template's colours.
 */
#include "environment/scenery/ForestSeasons.h"

#include "environment/scenery/PostProcessVolume.h"
#include "environment/scenery/SceneryComponents.h"
#include "environment/scenery/SceneryRandom.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Environment::Weather {
namespace {

using Platform::Input::Key;
using Platform::Scene::Color;

// The entries of "looks" and "postfxProfiles" are in the order summer, autumn, winter, and each
// pair of paths names the green piece before the snowy one. Paths such as "rocks/green" lead
// through the children below, so a renamed child must be renamed in the component and in Pieces
// too. The volume starts with the profile "none", so finding "summer_grade" proves that the first
// look was applied.
const char* const ForestTemplate = R"({
  "name": "forest",
  "components": [
    { "type": "ForestSeasons",
      "terrainSummer": "terrain_summer", "terrainAutumn": "terrain_autumn", "terrainWinter": "terrain_winter",
      "leaves": "leaves", "particles": "particles", "ivys": "ivys",
      "mossyRocks": ["rocks/green", "rocks/snowy"], "fallenTrunks": ["trunks/green", "trunks/snowy"],
      "fallenBranches": ["branches/green", "branches/snowy"], "mushrooms": ["mushrooms/green", "mushrooms/snowy"],
      "looks": [
        { "sunIntensity": 1.0, "ambientSky": "#6b7080", "ambientEquator": "#606070", "ambientGround": "#404040",
          "fogColor": "#9ec2e0", "fogDensity": 0.0 },
        { "sunIntensity": 0.8, "ambientSky": "#806a50", "ambientEquator": "#705a40", "ambientGround": "#403020",
          "fogColor": "#c8a070", "fogDensity": 0.01 },
        { "sunIntensity": 0.6, "ambientSky": "#a0b0c8", "ambientEquator": "#9098b0", "ambientGround": "#b0b8c0",
          "fogColor": "#e0e8f0", "fogDensity": 0.03 }
      ],
      "usingPostProcessing": true, "postfxScript": "postfx",
      "postfxProfiles": ["summer_grade", "autumn_grade", "winter_grade"] }
  ],
  "children": [
    { "name": "terrain_summer" }, { "name": "terrain_autumn" }, { "name": "terrain_winter" },
    { "name": "leaves" }, { "name": "particles" }, { "name": "ivys" },
    { "name": "rocks", "children": [ { "name": "green" }, { "name": "snowy" } ] },
    { "name": "trunks", "children": [ { "name": "green" }, { "name": "snowy" } ] },
    { "name": "branches", "children": [ { "name": "green" }, { "name": "snowy" } ] },
    { "name": "mushrooms", "children": [ { "name": "green" }, { "name": "snowy" } ] },
    { "name": "postfx", "components": [ { "type": "PostProcessVolume", "profile": "none" } ] }
  ]
})";

// The forest's pieces in one order, shown (1) or hidden (0) per look.
const std::vector<std::string> Pieces{"terrain_summer",  "terrain_autumn", "terrain_winter", "leaves",
                                      "particles",       "ivys",           "rocks/green",    "rocks/snowy",
                                      "trunks/green",    "trunks/snowy",   "branches/green", "branches/snowy",
                                      "mushrooms/green", "mushrooms/snowy"};

// Look counts from 1 while the Looks vector counts from 0, so Looks[2] is look 3. Shown needs one
// entry for each name in Pieces, in the same order.
struct ExpectedLook {
    int Look;
    std::vector<int> Shown;
    float SunIntensity;
    const char* Profile;
};

// Leaves show only in autumn. Winter hides the leaves, particles and ivy and swaps the four green
// pieces for the snowy ones. The intensities and profiles repeat the template's values, so a
// change there needs one here.
const std::vector<ExpectedLook> Looks{
    {1, {1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0}, 1.0f, "summer_grade"},
    {2, {0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0}, 0.8f, "autumn_grade"},
    {3, {0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1}, 0.6f, "winter_grade"},
};

class ForestSeasonsTest : public ::testing::Test {
protected:
    ForestSeasonsTest() {
        // The component types must be registered before the template that names them is
        // instantiated.
        RegisterSceneryComponents(registry, {&keyboard, &random});
        sun = &scene.CreateObject("Sun").AddComponent<Platform::Scene::Light>();
        environment = &scene.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
        forest = &library.Instantiate("forest", nullptr);
        // This frame lets the forest apply its first look; the tests expect summer without
        // pressing a key.
        scene.RunFrame(0.02f);
    }

    // One frame in which `keys` went down, in this order.
    void Press(const std::vector<Key>& keys) {
        // No key is ever released here, so the tests depend on BeginFrame to part one press from
        // the next. The second call below keeps these presses from counting in a later frame.
        keyboard.BeginFrame();
        for (Key key : keys) {
            keyboard.KeyDown(key);
        }
        scene.RunFrame(0.02f);
        keyboard.BeginFrame();
    }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const std::string& piece : Pieces) {
            // ActiveSelf reads the piece's own switch, not that of its parents. The result of Find
            // is used unchecked, so each path in Pieces must exist in the template.
            shown.push_back(forest->transform().Find(piece)->gameObject().ActiveSelf() ? 1 : 0);
        }
        return shown;
    }

    void ExpectLook(const ExpectedLook& look) const {
        EXPECT_EQ(forest->GetComponent<ForestSeasons>()->CurrentLook(), look.Look);
        EXPECT_EQ(Shown(), look.Shown);
        EXPECT_FLOAT_EQ(sun->Intensity, look.SunIntensity);
        const auto* postfx =
            forest->transform().Find("postfx")->gameObject().GetComponent<PostProcessVolume>();
        EXPECT_EQ(postfx->Profile, look.Profile);
    }

    // Members are built in this order and destroyed in reverse. The components get pointers to the
    // keyboard and the random source, so those two must outlive the scene, and the library's
    // initializer needs the scene and the registry to exist already.
    Platform::Input::InputState keyboard;
    SceneryRandom random;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::Scene scene;
    Platform::Scene::TemplateLibrary library{
        scene, registry, [](const std::string& name) -> std::optional<std::string> {
            // Any other name gives no template, so only "forest" can be instantiated.
            return name == "forest" ? std::optional<std::string>(ForestTemplate) : std::nullopt;
        }};
    Platform::Scene::Light* sun = nullptr;
    Platform::Scene::Environment* environment = nullptr;
    Platform::Scene::GameObject* forest = nullptr;
};

TEST_F(ForestSeasonsTest, StartsInTheSummerLook) {
    ExpectLook(Looks[0]);
    const Platform::Scene::RenderSettings& settings = environment->Settings;
    EXPECT_TRUE(settings.GradientAmbient);
    // Ground colour "#404040" has red 0x40, which is 64 / 255, or about 0.251.
    EXPECT_NEAR(settings.AmbientGround.r, 0x40 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(settings.FogDensity, 0.0f);
}

TEST_F(ForestSeasonsTest, EachDigitKeyAppliesItsLook) {
    // Winter from summer, autumn from winter, summer from autumn: each look is whole whatever came before.
    for (const ExpectedLook& look : {Looks[2], Looks[1], Looks[0], Looks[1]}) {
        SCOPED_TRACE(look.Look);
        // Relies on the three digit keys having consecutive values: look 3 gives Digit1 + 3 - 1,
        // which is Digit3.
        Press({static_cast<Key>(static_cast<int>(Key::Digit1) + look.Look - 1)});
        ExpectLook(look);
    }
    // The loop ends on autumn, so these are the values of the template's second look: red of
    // "#806a50" for the sky, green of "#705a40" for the equator and blue of "#c8a070" for the fog.
    const Platform::Scene::RenderSettings& settings = environment->Settings;
    EXPECT_NEAR(settings.Ambient.r, 0x80 / 255.0f, 1e-4f);
    EXPECT_NEAR(settings.AmbientEquator.g, 0x5a / 255.0f, 1e-4f);
    EXPECT_NEAR(settings.FogColor.b, 0x70 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(settings.FogDensity, 0.01f);
}

TEST_F(ForestSeasonsTest, SeveralKeysInOneFrameApplyInTheOrderOneTwoThree) {
    // Digit1 goes down last, yet winter is expected: keys are handled by number and not by
    // arrival, so the highest one pressed decides the final look.
    Press({Key::Digit3, Key::Digit1});
    ExpectLook(Looks[2]);
    // Starting from winter, summer is applied first and autumn after it, so autumn stays.
    Press({Key::Digit2, Key::Digit1});
    ExpectLook(Looks[1]);
}

TEST_F(ForestSeasonsTest, OtherKeysAndNoKeysKeepTheLook) {
    Press({Key::Digit3});
    // Winter is set first because it differs from the starting look, so a fall back to summer
    // would be noticed.
    Press({Key::Escape, Key::Enter});
    Press({});
    ExpectLook(Looks[2]);
}

TEST_F(ForestSeasonsTest, WithoutPostProcessingTheVolumeKeepsItsProfile) {
    auto& seasons = *forest->GetComponent<ForestSeasons>();
    seasons.UsingPostProcessing = false;
    // The look is applied directly, without a key or a frame. The profile stays at the one set by
    // the fixture's first frame, while the pieces still change to winter.
    seasons.ApplyLook(3);
    EXPECT_EQ(forest->transform().Find("postfx")->gameObject().GetComponent<PostProcessVolume>()->Profile,
              "summer_grade");
    EXPECT_EQ(Shown(), Looks[2].Shown);
}

TEST(ForestSeasonsNoKeyboardTest, WithoutAKeyboardStaysInSummer) {
    Platform::Scene::Scene scene;
    // The null pointer takes the place of the keyboard. The component is added by hand, without
    // the template, and the second frame checks that it also stays in summer after its first one.
    auto& seasons = scene.CreateObject("forest").AddComponent<ForestSeasons>(nullptr);
    scene.RunFrame(0.02f);
    scene.RunFrame(0.02f);
    EXPECT_EQ(seasons.CurrentLook(), ForestSeasons::Summer);
}

} // namespace
} // namespace Environment::Weather
