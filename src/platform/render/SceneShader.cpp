/*
 * Holds the GLSL that draws the scene's instanced meshes and feeds its uniforms. A frame starts
 * with Begin, which puts the program in use; the other setters need that, because GL writes a
 * uniform to whichever program is current. SetGlobals then passes on the scene's named values
 * through a cache of uniforms by name, while SetTextured and SetSway switch the shader's branches
 * between batches. Uniform values stay in the program until overwritten, which is why globals that
 * vanish from a scene have to be cleared explicitly.
 */
#include "platform/render/SceneShader.h"

#include "platform/scene/ShaderGlobals.h"

#include <variant>

namespace Platform::Render {
namespace {

// Attribute locations 3 to 10 are the instance data's (InstanceBuffer::FirstAttribute).
//
// The wind: a mesh's vertices lean along the wind direction by how high they sit in the mesh (its base
// stays, its top moves most) and by the object's size. Three travelling waves make the lean: the slow
// flex over FlexNoiseScale, a quick shiver over ShiverNoiseScale that grows with the turbulence, and
// gusts over GustWorldScale moving at GustSpeed, scaled by GustScale. Without a Windy in the scene the
// speed is 0 and nothing moves.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform int uSway;
uniform float uTime;
uniform vec4 WIND_SETTINGS_WorldDirectionAndSpeed;
uniform float WIND_SETTINGS_FlexNoiseScale;
uniform float WIND_SETTINGS_ShiverNoiseScale;
uniform float WIND_SETTINGS_Turbulence;
uniform float WIND_SETTINGS_GustSpeed;
uniform float WIND_SETTINGS_GustScale;
uniform float WIND_SETTINGS_GustWorldScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
const float TAU = 6.2831853;
vec3 WindOffset(vec3 pivot, float height, float size) {
    vec3 direction = WIND_SETTINGS_WorldDirectionAndSpeed.xyz;
    float speed = WIND_SETTINGS_WorldDirectionAndSpeed.w;
    float along = dot(pivot.xz, direction.xz);
    float across = dot(pivot.xz, vec2(-direction.z, direction.x));
    float flex = sin(TAU * (along - uTime * speed) * WIND_SETTINGS_FlexNoiseScale + across * 0.05);
    float shiver = sin(TAU * (along + across - uTime * speed) * WIND_SETTINGS_ShiverNoiseScale);
    float gustWave = sin(TAU * (along - uTime * WIND_SETTINGS_GustSpeed) * WIND_SETTINGS_GustWorldScale);
    float gust = 1.0 + WIND_SETTINGS_GustScale * max(gustWave, 0.0);
    float lean = 0.012 * speed * gust * (0.7 + 0.3 * flex) + 0.004 * WIND_SETTINGS_Turbulence * shiver;
    vec3 side = vec3(-direction.z, 0.0, direction.x);
    return (direction * lean + side * 0.3 * lean * shiver) * height * min(size, 3.0);
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    if (uSway != 0) {
        float height = clamp(aPosition.y + 0.5, 0.0, 1.0);
        world.xyz += WindOffset(aModel[3].xyz, height, length(aModel[1].xyz));
    }
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light follows the normal's height: 1 takes the sky colour, 0 the equator's, -1 the
// ground's, with a linear mix between. The normal is normalised again because interpolation across
// a triangle shortens it. Fog takes the stronger of the linear and exponential kinds: with a range
// of 10 to 30 and a density of 0.1, a point 15 away gets max(0.25, 1 - exp(-1.5)), about 0.78. The
// width of the range is a divisor, so its two ends must differ. Fog leaves alpha alone.
const char* const FragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) {
        base *= texture(uTexture, vUv);
    }
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 ambient = normal.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, normal.y)
                                   : mix(uAmbientEquator, uAmbientGround, -normal.y);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
    if (uFog != 0) {
        float distanceToCamera = distance(vWorld, uCameraPosition);
        float fog = clamp((distanceToCamera - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        if (uFogDensity > 0.0) {
            fog = max(fog, 1.0 - exp(-uFogDensity * distanceToCamera));
        }
        lit = mix(lit, uFogColor, fog);
    }
    fragColor = vec4(lit, base.a);
}
)";

} // namespace

// The locations are filled in by position, so this list must keep the order of the fields in
// Locations; all are ints, and a swapped pair would still compile. _program is declared before
// _locations and is therefore linked by the time the lookups run.
SceneShader::SceneShader()
    : _program(VertexSource, FragmentSource), _locations{_program.Location("uViewProjection"),
                                                         _program.Location("uCameraPosition"),
                                                         _program.Location("uLightDirection"),
                                                         _program.Location("uLightColor"),
                                                         _program.Location("uAmbientSky"),
                                                         _program.Location("uAmbientEquator"),
                                                         _program.Location("uAmbientGround"),
                                                         _program.Location("uFog"),
                                                         _program.Location("uFogColor"),
                                                         _program.Location("uFogRange"),
                                                         _program.Location("uFogDensity"),
                                                         _program.Location("uTime"),
                                                         _program.Location("uTexture"),
                                                         _program.Location("uTextured"),
                                                         _program.Location("uSway")} {}

void SceneShader::Begin(const FrameLighting& lighting) const {
    // Has to come before the Set calls, which name a location but no program.
    _program.Use();
    ShaderProgram::Set(_locations.ViewProjection, lighting.ViewProjection);
    ShaderProgram::Set(_locations.CameraPosition, lighting.CameraPosition);
    ShaderProgram::Set(_locations.LightDirection, lighting.LightDirection);
    ShaderProgram::Set(_locations.LightColor, lighting.LightColor);
    ShaderProgram::Set(_locations.AmbientSky, lighting.AmbientSky);
    ShaderProgram::Set(_locations.AmbientEquator, lighting.AmbientEquator);
    ShaderProgram::Set(_locations.AmbientGround, lighting.AmbientGround);
    // The fog values below are sent even when fog is off; the shader reads them only inside its
    // uFog branch.
    ShaderProgram::Set(_locations.Fog, lighting.Fog ? 1 : 0);
    ShaderProgram::Set(_locations.FogColor, lighting.FogColor);
    ShaderProgram::Set(_locations.FogRange, lighting.FogRange);
    ShaderProgram::Set(_locations.FogDensity, lighting.FogDensity);
    ShaderProgram::Set(_locations.Time, lighting.Time);
    // The sampler is given a texture unit, not a texture name: unit 0.
    ShaderProgram::Set(_locations.Texture, 0);
    // Each Begin starts without sway, whatever the last batch left. uTextured is not reset here
    // and keeps its value until SetTextured.
    ShaderProgram::Set(_locations.Sway, 0);
}

// Works as mark and sweep over the cache: unmark every entry, mark and upload what the globals
// hold now, then zero what was uploaded before but is unmarked. Call it after Begin, since it
// writes to the program in use.
void SceneShader::SetGlobals(const Scene::ShaderGlobals& globals) {
    for (auto& entry : _globals) {
        entry.second.Seen = false;
    }
    for (const auto& [name, value] : globals.All()) {
        GlobalUniform& uniform = GlobalFor(name);
        uniform.Seen = true;
        // The shader has no such uniform. The entry stays cached with its -1, so the name is not
        // looked up again next frame.
        if (uniform.Location < 0) {
            continue;
        }
        if (const float* number = std::get_if<float>(&value)) {
            ShaderProgram::Set(uniform.Location, *number);
        } else if (const Scene::Vector4* vector = std::get_if<Scene::Vector4>(&value)) {
            ShaderProgram::Set(uniform.Location, *vector);
        } else {
            // Kinds of value other than a number or a vector are not uploaded.
            continue;
        }
        // Remembers which alternative was uploaded, so that Clear can use the GL call that fits
        // the uniform's type.
        uniform.Kind = value.index();
        uniform.Set = true;
    }
    // If one frame sets a turbulence of 0.5 and the next has none, the entry is Set but not Seen
    // here, so it is zeroed once and then left alone.
    for (auto& entry : _globals) {
        if (!entry.second.Seen && entry.second.Set) {
            Clear(entry.second);
        }
    }
}

// Finds the cache entry for a name, or looks the uniform up and adds one. The returned reference
// stays valid as the cache grows, because std::map does not move its elements.
SceneShader::GlobalUniform& SceneShader::GlobalFor(std::string_view name) {
    const auto found = _globals.find(name);
    if (found != _globals.end()) {
        return found->second;
    }
    const std::string key(name);
    GlobalUniform uniform;
    uniform.Location = _program.Location(key.c_str());
    return _globals.emplace(key, uniform).first->second;
}

void SceneShader::Clear(GlobalUniform& uniform) {
    // Asks the variant for the index of its float alternative instead of hard-coding it, so
    // reordering the alternatives does no harm. A float written to a vec4 uniform would be a GL
    // error and leave the old value.
    if (uniform.Kind == Scene::ShaderGlobals::Value(0.0f).index()) {
        ShaderProgram::Set(uniform.Location, 0.0f);
    } else {
        ShaderProgram::Set(uniform.Location, Scene::Vector4(0.0f));
    }
    // Keeps later frames from clearing it again until a new value is uploaded.
    uniform.Set = false;
}

void SceneShader::SetTextured(bool textured) const {
    ShaderProgram::Set(_locations.Textured, textured ? 1 : 0);
}

// The shader takes a mesh to span -0.5 to 0.5 in y: a vertex at -0.5 stays put, one at 0 moves
// half as far as one at 0.5. The setting holds for all later draws until changed.
void SceneShader::SetSway(bool sway) const {
    ShaderProgram::Set(_locations.Sway, sway ? 1 : 0);
}

} // namespace Platform::Render
