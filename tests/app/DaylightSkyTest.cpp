/*
 * Runs the sky component on a small scene with one environment and one sun, changing only the
 * sun's colour between frames. One frame is enough for each change to show in the environment's
 * settings. The brightness rule behind it is checked apart, without a scene.
 */
#include "app/DaylightSky.h"

#include "platform/scene/Environment.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using Platform::Scene::Color;
using TuvraClient::Base::DaylightSky;

namespace {

const Color DaySky{0.62f, 0.76f, 0.88f, 1.0f};
const Color DayAmbient{0.42f, 0.44f, 0.50f, 1.0f};

class DaylightSkyTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the scene must come first: the references below
    // are made from it.
    Platform::Scene::Scene scene;
    Platform::Scene::Environment& environment =
        scene.CreateObject("Environment").AddComponent<Platform::Scene::Environment>();
    Platform::Scene::GameObject& sun = scene.CreateObject("Sun");
    Platform::Scene::Light& light = sun.AddComponent<Platform::Scene::Light>();
    DaylightSky* sky = nullptr;

    void SetUp() override {
        environment.Settings.Background = DaySky;
        environment.Settings.FogColor = DaySky;
        environment.Settings.Ambient = DayAmbient;
        light.Color = {1.0f, 0.96f, 0.86f, 1.0f};
        // Added last, when the environment already holds the day colours that the component must
        // later give back.
        sky = &sun.AddComponent<DaylightSky>();
    }
    const Platform::Scene::RenderSettings& Settings() const { return environment.Settings; }
};

TEST_F(DaylightSkyTest, TheScenesSkyStaysByDayAndGoesToTheNightValuesWithABlackSun) {
    scene.RunFrame(0.02f);
    EXPECT_EQ(Settings().Background, DaySky);
    EXPECT_EQ(Settings().Ambient, DayAmbient);

    light.Color = {0.0f, 0.0f, 0.0f, 1.0f};
    scene.RunFrame(0.02f);
    EXPECT_EQ(Settings().Background, sky->NightSky);
    EXPECT_EQ(Settings().FogColor, sky->NightSky);
    EXPECT_EQ(Settings().Ambient, sky->NightAmbient);

    // The same colour as 0xCC, 0xC3, 0xA9 in the table of the next test (204 / 255 = 0.8). It
    // counts as full daylight there, so the day sky must return exactly and not as a blend.
    light.Color = {0.8f, 0.765f, 0.663f, 1.0f};
    scene.RunFrame(0.02f);
    EXPECT_EQ(Settings().Background, DaySky) << "back to the scene's own sky, not a copy of the night";
}

TEST(DaylightTest, BrightnessFollowsTheSunsLuminanceUpToDaylight) {
    struct Case {
        Color Sun;
        float Low;
        float High;
    };
    // Equal bounds demand an exact value; the orange has a range because only a middling
    // brightness is asked of it. The third row is darker than white and still gives 1, so the
    // result is capped.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
        {{0x93 / 255.0f, 0x54 / 255.0f, 0.0f, 1.0f}, 0.4f, 0.6f}, // the morning's orange
        {{0xCC / 255.0f, 0xC3 / 255.0f, 0xA9 / 255.0f, 1.0f}, 1.0f, 1.0f},
        {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const float daylight = DaylightSky::Daylight(c.Sun);
        EXPECT_GE(daylight, c.Low);
        EXPECT_LE(daylight, c.High);
    }
}

} // namespace
