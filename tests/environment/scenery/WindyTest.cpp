/*
 * Checks the shader globals that a wind component publishes from its fields and its object's
 * rotation. Wind() adds the component to a new object, the test adjusts its fields, and either a
 * frame or a direct ApplyGlobals call writes the values. The results are read back from the
 * scene's globals by name, so these names are part of what is tested.
 */
#include "environment/scenery/Windy.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <string>

namespace Environment::Weather {
namespace {

using Platform::Scene::Vector4;

struct WindyTest : ::testing::Test {
    Windy& Wind() {
        Platform::Scene::GameObject& object = scene.CreateObject("wind");
        // A turn of 90° about y points the object's forward axis along +x, which gives the
        // direction (1, 0, 0) expected below.
        object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        return object.AddComponent<Windy>();
    }
    // An unset global reads as -1. The values expected in these tests are positive, so a missing
    // one cannot pass.
    float Global(const char* name) const { return scene.Globals().Float(name).value_or(-1.0f); }

    Platform::Scene::Scene scene;
};

TEST_F(WindyTest, StartSetsTheNineGlobalsFromItsDefaults) {
    Windy& wind = Wind();
    wind.NoiseTexture = "Textures/wind_noise";
    wind.GustMaskTexture = "Textures/gust_mask";
    scene.RunFrame(0.02f);
    const Vector4 direction = scene.Globals().Vector("WIND_SETTINGS_WorldDirectionAndSpeed").value();
    EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
    // 30 · 0.2777, not 30 / 3.6 (8.3333).
    EXPECT_FLOAT_EQ(direction.w, 8.331f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_FlexNoiseScale"), 1.0f / 175.0f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_ShiverNoiseScale"), 0.1f);
    // A quarter of the default wind speed: 30 · 0.25 = 7.5.
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_Turbulence"), 7.5f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_GustSpeed"), 50.0f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_GustScale"), 1.0f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_GustWorldScale"), 1.0f / 600.0f);
    EXPECT_EQ(scene.Globals().Texture("WIND_SETTINGS_TexNoise"), std::string("Textures/wind_noise"));
    EXPECT_EQ(scene.Globals().Texture("WIND_SETTINGS_TexGust"), std::string("Textures/gust_mask"));
}

// A scale is 1 divided by the world size, with the size held at 0.01 or more: 1 / 0.01 = 100. This
// also keeps zero from being divided by and a negative size from flipping the sign.
TEST_F(WindyTest, WorldSizesAtOrBelowTheSmallestGiveAScaleOf100) {
    for (float size : {0.0f, 0.01f, -5.0f}) {
        SCOPED_TRACE(size);
        Windy& wind = Wind();
        wind.FlexNoiseWorldSize = size;
        wind.ShiverNoiseWorldSize = size;
        wind.GustWorldSize = size;
        wind.ApplyGlobals();
        EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_FlexNoiseScale"), 100.0f);
        EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_ShiverNoiseScale"), 100.0f);
        EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_GustWorldScale"), 100.0f);
        // Removed before the next size is tried, so that one wind component at a time writes the
        // shared globals.
        scene.Destroy(wind.gameObject());
        scene.RunFrame(0.02f);
    }
}

TEST_F(WindyTest, EveryFrameFollowsItsValuesAndDirection) {
    Windy& wind = Wind();
    // This frame uses up the start with its default values; what changes in the next one must come
    // from the update made in each frame.
    scene.RunFrame(0.02f);
    wind.WindSpeed = 10.0f;
    wind.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    scene.RunFrame(0.02f);
    const Vector4 direction = scene.Globals().Vector("WIND_SETTINGS_WorldDirectionAndSpeed").value();
    // At 180° forward is -z. The speed becomes 10 · 0.2777 = 2.777 and the turbulence 10 · 0.25 =
    // 2.5.
    EXPECT_NEAR(direction.z, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(direction.w, 2.777f);
    EXPECT_FLOAT_EQ(Global("WIND_SETTINGS_Turbulence"), 2.5f);
}

} // namespace
} // namespace Environment::Weather
