#pragma once

#include "platform/render/ShaderProgram.h"
#include "platform/scene/Math.h"

namespace Platform::Render {

// What lights and fogs every object of a frame the same way.
struct FrameLighting {
    Scene::Matrix4 ViewProjection{1.0f};
    Scene::Vector3 CameraPosition{0.0f};
    // The direction the light shines in.
    Scene::Vector3 LightDirection{0.0f, -1.0f, 0.0f};
    Scene::Vector3 LightColor{0.0f};
    Scene::Vector3 Ambient{0.0f};
    bool Fog = false;
    Scene::Vector3 FogColor{0.0f};
    // Where fog starts and where it hides everything, start < end.
    Scene::Vector2 FogRange{0.0f, 1.0f};
};

// The program that draws scene meshes: instanced (model matrix, normal matrix and colour per copy, see
// InstanceBuffer), lit by one directional light plus ambient, optionally textured and fogged. Its
// uniform locations are looked up once, when it is made. Needs a current GL 3.3 context.
class SceneShader {
public:
    SceneShader();

    // Makes it the program in use and sets what is the same for the whole frame.
    void Begin(const FrameLighting& lighting) const;
    // Whether what is drawn next samples the texture bound to unit 0.
    void SetTextured(bool textured) const;

private:
    struct Locations {
        int ViewProjection;
        int CameraPosition;
        int LightDirection;
        int LightColor;
        int Ambient;
        int Fog;
        int FogColor;
        int FogRange;
        int Texture;
        int Textured;
    };

    ShaderProgram _program;
    Locations _locations;
};

} // namespace Platform::Render
