#include "platform/render/SceneShader.h"

namespace Platform::Render {
namespace {

// Attribute locations 3 to 10 are the instance data's (InstanceBuffer::FirstAttribute).
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) {
        base *= texture(uTexture, vUv);
    }
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    if (uFog != 0) {
        float distanceToCamera = distance(vWorld, uCameraPosition);
        float fog = clamp((distanceToCamera - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        lit = mix(lit, uFogColor, fog);
    }
    fragColor = vec4(lit, base.a);
}
)";

} // namespace

SceneShader::SceneShader()
    : _program(VertexSource, FragmentSource),
      _locations{_program.Location("uViewProjection"), _program.Location("uCameraPosition"),
                 _program.Location("uLightDirection"), _program.Location("uLightColor"),
                 _program.Location("uAmbient"),        _program.Location("uFog"),
                 _program.Location("uFogColor"),       _program.Location("uFogRange"),
                 _program.Location("uTexture"),        _program.Location("uTextured")} {}

void SceneShader::Begin(const FrameLighting& lighting) const {
    _program.Use();
    ShaderProgram::Set(_locations.ViewProjection, lighting.ViewProjection);
    ShaderProgram::Set(_locations.CameraPosition, lighting.CameraPosition);
    ShaderProgram::Set(_locations.LightDirection, lighting.LightDirection);
    ShaderProgram::Set(_locations.LightColor, lighting.LightColor);
    ShaderProgram::Set(_locations.Ambient, lighting.Ambient);
    ShaderProgram::Set(_locations.Fog, lighting.Fog ? 1 : 0);
    ShaderProgram::Set(_locations.FogColor, lighting.FogColor);
    ShaderProgram::Set(_locations.FogRange, lighting.FogRange);
    ShaderProgram::Set(_locations.Texture, 0);
}

void SceneShader::SetTextured(bool textured) const {
    ShaderProgram::Set(_locations.Textured, textured ? 1 : 0);
}

} // namespace Platform::Render
