/*
 * Publishes one wind to the shaders of a whole scene. ApplyGlobals recomputes each value from the
 * fields and writes it under a fixed name, keeping nothing between calls, so an edited field shows
 * at the next call. The globals belong to the scene, so with two of these components the last to
 * write wins.
 */
#include "environment/scenery/Windy.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Environment::Weather {
namespace {

// Turns a size into a frequency: 10 gives 0.1, while 0 or a negative size gives 1 / 0.01 = 100.
float ScaleOf(float worldSize) {
    return 1.0f / std::max(Windy::SmallestWorldSize, worldSize);
}

} // namespace

void Windy::ApplyGlobals() {
    Platform::Scene::ShaderGlobals& globals = gameObject().GetScene().Globals();
    globals.SetTexture("WIND_SETTINGS_TexNoise", NoiseTexture);
    globals.SetTexture("WIND_SETTINGS_TexGust", GustMaskTexture);
    const Platform::Scene::Vector3 direction = glm::normalize(transform().Forward());
    // Direction in xyz, speed in w: 30 * 0.2777 = 8.331.
    globals.SetVector("WIND_SETTINGS_WorldDirectionAndSpeed",
                      Platform::Scene::Vector4(direction, WindSpeed * SpeedFactor));
    globals.SetFloat("WIND_SETTINGS_FlexNoiseScale", ScaleOf(FlexNoiseWorldSize));
    globals.SetFloat("WIND_SETTINGS_ShiverNoiseScale", ScaleOf(ShiverNoiseWorldSize));
    // Scaled by the wind, so no wind means no turbulence: 30 * 0.25 = 7.5.
    globals.SetFloat("WIND_SETTINGS_Turbulence", WindSpeed * Turbulence);
    globals.SetFloat("WIND_SETTINGS_GustSpeed", GustSpeed);
    globals.SetFloat("WIND_SETTINGS_GustScale", GustScale);
    globals.SetFloat("WIND_SETTINGS_GustWorldScale", ScaleOf(GustWorldSize));
}

} // namespace Environment::Weather
