/*
 * Checks that a shader global has one value of one kind under its name. Reading it as another
 * kind, or reading a name that was never set, gives an empty optional instead of a converted
 * value.
 */
#include "platform/scene/ShaderGlobals.h"

#include <gtest/gtest.h>
#include <string>

namespace Platform::Scene {
namespace {

TEST(ShaderGlobalsTest, AValueIsReadOnlyAsTheKindItWasLastSetTo) {
    ShaderGlobals globals;
    globals.SetFloat("WIND_SETTINGS_GustScale", 2.0f);
    globals.SetVector("WIND_SETTINGS_WorldDirectionAndSpeed", {0.0f, 0.0f, 1.0f, 8.331f});
    globals.SetTexture("WIND_SETTINGS_TexNoise", "Textures/noise");
    EXPECT_EQ(globals.Float("WIND_SETTINGS_GustScale"), 2.0f);
    EXPECT_EQ(globals.Vector("WIND_SETTINGS_WorldDirectionAndSpeed"), Vector4(0.0f, 0.0f, 1.0f, 8.331f));
    EXPECT_EQ(globals.Texture("WIND_SETTINGS_TexNoise"), std::string("Textures/noise"));
    EXPECT_FALSE(globals.Vector("WIND_SETTINGS_GustScale").has_value());
    EXPECT_FALSE(globals.Float("WIND_SETTINGS_TexNoise").has_value());
    EXPECT_FALSE(globals.Float("WIND_SETTINGS_Unknown").has_value());

    // Setting the same name as a vector replaces the float. The four sets so far used three names,
    // so `All()` holds 3 entries.
    globals.SetVector("WIND_SETTINGS_GustScale", Vector4(1.0f));
    EXPECT_FALSE(globals.Float("WIND_SETTINGS_GustScale").has_value());
    EXPECT_EQ(globals.Vector("WIND_SETTINGS_GustScale"), Vector4(1.0f));
    EXPECT_EQ(globals.All().size(), 3u);
}

} // namespace
} // namespace Platform::Scene
