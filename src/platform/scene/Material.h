#pragma once

#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {

// How the renderer paints a mesh: a colour, tinting the named texture when there is one.
struct Material {
    Platform::Scene::Color Color{1.0f};
    // A packaged picture's name; empty for a plain colour.
    std::string Texture;
    // Bends with the wind the scene's "WIND_SETTINGS_*" globals describe (vegetation), its top the most.
    bool Sway = false;
};

} // namespace Platform::Scene
