#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {

class ComponentRegistry;
class Scene;

// Scene-wide drawing values: what fills the screen where nothing is drawn, the light every surface gets
// from all sides, and linear distance fog.
struct RenderSettings {
    Color Background{0.45f, 0.62f, 0.80f, 1.0f};
    Color Ambient{0.35f, 0.35f, 0.40f, 1.0f};
    // With GradientAmbient, Ambient is the light from the sky above; surfaces facing sideways get
    // AmbientEquator and ones facing down AmbientGround, blended by how they face.
    bool GradientAmbient = false;
    Color AmbientEquator{0.35f, 0.35f, 0.40f, 1.0f};
    Color AmbientGround{0.35f, 0.35f, 0.40f, 1.0f};
    bool Fog = false;
    Color FogColor{0.60f, 0.70f, 0.80f, 1.0f};
    // Distances from the camera: no fog before FogStart, only fog from FogEnd on.
    float FogStart = 50.0f;
    float FogEnd = 300.0f;
    // Above 0, fog also thickens exponentially with distance (1 - e^(-density * distance)); where the
    // two differ the thicker one shows, so the linear end still closes the view.
    float FogDensity = 0.0f;
};

// Holds a scene's RenderSettings; the renderer uses the first active one, or the defaults when none.
class Environment : public Component {
public:
    RenderSettings Settings;

    // The settings of the first active and enabled Environment, or the defaults.
    static RenderSettings Current(const Scene& scene);
    // That Environment itself, to change; nullptr when none is active.
    static Environment* Active(const Scene& scene);

    std::string TypeName() const override { return "Environment"; }

    // Registers "Environment": {"background", "ambient", "fogColor": colours; "fog": bool;
    // "fogStart", "fogEnd": distances}. Refuses fog that ends before it starts.
    static void RegisterTemplateType(ComponentRegistry& registry);
};

} // namespace Platform::Scene
