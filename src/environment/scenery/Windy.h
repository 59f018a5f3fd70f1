#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Environment::Weather {

// The wind of a scene, blowing along its object's Forward: it keeps the "WIND_SETTINGS_*" shader globals
// that vegetation materials sway by, every frame and whenever its values are edited (ApplyGlobals).
class Windy : public Platform::Scene::Component {
public:
    // Turns the wind speed into the shaders' units.
    static constexpr float SpeedFactor = 0.2777f;
    // World sizes below this count as this, so their scales stay finite.
    static constexpr float SmallestWorldSize = 0.01f;

    float WindSpeed = 30.0f;
    float Turbulence = 0.25f;
    // Packaged picture names.
    std::string NoiseTexture;
    float FlexNoiseWorldSize = 175.0f;
    float ShiverNoiseWorldSize = 10.0f;
    std::string GustMaskTexture;
    float GustWorldSize = 600.0f;
    float GustSpeed = 50.0f;
    float GustScale = 1.0f;

    // Writes all nine globals from the values above and the object's Forward.
    void ApplyGlobals();

    std::string TypeName() const override { return "Windy"; }

protected:
    void Start() override { ApplyGlobals(); }
    void Update() override { ApplyGlobals(); }
};

} // namespace Environment::Weather
