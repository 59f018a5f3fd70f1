#pragma once

#include "platform/render/ShaderProgram.h"
#include "platform/scene/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace Platform::Scene {
class ShaderGlobals;
}

namespace Platform::Render {

// What lights and fogs every object of a frame the same way.
struct FrameLighting {
    Scene::Matrix4 ViewProjection{1.0f};
    Scene::Vector3 CameraPosition{0.0f};
    // The direction the light shines in.
    Scene::Vector3 LightDirection{0.0f, -1.0f, 0.0f};
    Scene::Vector3 LightColor{0.0f};
    // Light from the sky above, from the sides and from below; all three equal for flat ambient.
    Scene::Vector3 AmbientSky{0.0f};
    Scene::Vector3 AmbientEquator{0.0f};
    Scene::Vector3 AmbientGround{0.0f};
    bool Fog = false;
    Scene::Vector3 FogColor{0.0f};
    // Where fog starts and where it hides everything, start < end.
    Scene::Vector2 FogRange{0.0f, 1.0f};
    // Exponential fog per unit of distance, 0 for none.
    float FogDensity = 0.0f;
    // Engine seconds, which the wind's waves move with.
    float Time = 0.0f;
};

// The program that draws scene meshes: instanced (model matrix, normal matrix and colour per copy, see
// InstanceBuffer), lit by one directional light plus ambient, optionally textured and fogged. Swaying
// batches bend with the wind of the "WIND_SETTINGS_*" globals, more towards their tops. Uniform
// locations are looked up once per name. Needs a current GL 3.3 context.
class SceneShader {
public:
    SceneShader();

    // Makes it the program in use and sets what is the same for the whole frame.
    void Begin(const FrameLighting& lighting) const;
    // Hands every number and vector of `globals` to the uniform of the same name, if the shader has one;
    // a uniform an earlier frame set that `globals` no longer holds goes back to zero.
    void SetGlobals(const Scene::ShaderGlobals& globals);
    // Whether what is drawn next samples the texture bound to unit 0.
    void SetTextured(bool textured) const;
    // Whether what is drawn next sways with the wind.
    void SetSway(bool sway) const;

private:
    struct Locations {
        int ViewProjection;
        int CameraPosition;
        int LightDirection;
        int LightColor;
        int AmbientSky;
        int AmbientEquator;
        int AmbientGround;
        int Fog;
        int FogColor;
        int FogRange;
        int FogDensity;
        int Time;
        int Texture;
        int Textured;
        int Sway;
    };

    // A global's uniform, and the kind of value it was last given (so that it can be cleared when a
    // later frame's scene no longer sets it).
    struct GlobalUniform {
        int Location = -1;
        std::size_t Kind = 0;
        bool Set = false;
        bool Seen = false;
    };

    GlobalUniform& GlobalFor(std::string_view name);
    static void Clear(GlobalUniform& uniform);

    ShaderProgram _program;
    Locations _locations;
    std::map<std::string, GlobalUniform, std::less<>> _globals;
};

} // namespace Platform::Render
