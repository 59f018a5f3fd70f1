#include "platform/render/SceneRenderer.h"

#include "platform/common/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform::Render {
namespace {

const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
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
    vec4 base = uColor;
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

constexpr float CapShareSteps = 100.0f;

// Normals follow the inverse transpose; a flattened axis (a zero size) would make it singular, so such
// an object keeps only its rotation's effect on normals.
Scene::Matrix3 NormalMatrix(const Scene::Matrix4& model) {
    const Scene::Matrix3 linear(model);
    if (std::fabs(glm::determinant(linear)) < 1e-12f) {
        return Scene::Matrix3(glm::mat3_cast(glm::quat_cast(linear)));
    }
    return glm::transpose(glm::inverse(linear));
}

bool Usable(const Scene::Camera& camera) {
    return camera.FieldOfView > 0.0f && camera.FieldOfView < 180.0f && camera.NearClip > 0.0f &&
           camera.FarClip > camera.NearClip;
}

Scene::Vector3 MeshScale(const Scene::Mesh& mesh) {
    // A plane is flat in y whatever size the template gives it.
    return mesh.Primitive == Scene::PrimitiveType::Plane ? Scene::Vector3(mesh.Size.x, 1.0f, mesh.Size.z)
                                                         : mesh.Size;
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : _program(VertexSource, FragmentSource), _textures(textures) {}

Scene::Matrix4 SceneRenderer::ViewProjection(const Scene::Camera& camera, float aspect) {
    const Scene::Transform& eye = camera.transform();
    const Scene::Matrix4 cameraToWorld =
        glm::translate(Scene::Matrix4(1.0f), eye.Position()) * glm::mat4_cast(eye.Rotation());
    const Scene::Matrix4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.FieldOfView), aspect, camera.NearClip, camera.FarClip);
    return projection * glm::inverse(cameraToWorld);
}

std::vector<SceneRenderer::Item> SceneRenderer::Collect(const Scene::Scene& scene) {
    std::vector<Item> items;
    for (Scene::GameObject* object : scene.AllObjects()) {
        const auto* renderer = object->GetComponent<Scene::MeshRenderer>();
        const auto* filter = object->GetComponent<Scene::MeshFilter>();
        if (renderer != nullptr && filter != nullptr && renderer->IsActiveAndEnabled()) {
            items.push_back({renderer, filter->Mesh});
        }
    }
    // See-through materials go last, so what is behind them is already there to blend with.
    std::stable_partition(items.begin(), items.end(),
                          [](const Item& item) { return item.Renderer->Material.Color.a >= 1.0f; });
    return items;
}

void SceneRenderer::Draw(const Scene::Scene& scene, Scene::Vector2 pixels) {
    const Scene::RenderSettings settings = Scene::Environment::Current(scene);
    glClearColor(settings.Background.r, settings.Background.g, settings.Background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Scene::Camera* camera = Scene::Camera::Main(scene);
    if (camera == nullptr || !Usable(*camera)) {
        if (!std::exchange(_warnedNoCamera, true)) {
            Log::Warning(camera == nullptr
                             ? "SceneRenderer: the scene has no active camera; only the background is drawn"
                             : "SceneRenderer: camera '" + camera->gameObject().Name() +
                                   "' needs a field of view in (0, 180) and 0 < near < far; only the "
                                   "background is drawn");
        }
        return;
    }
    _warnedNoCamera = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    SetFrameUniforms(scene, *camera, pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f, settings);
    for (const Item& item : Collect(scene)) {
        DrawItem(item);
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

void SceneRenderer::SetFrameUniforms(const Scene::Scene& scene, const Scene::Camera& camera, float aspect,
                                     const Scene::RenderSettings& settings) const {
    _program.Set("uViewProjection", ViewProjection(camera, aspect));
    _program.Set("uCameraPosition", camera.transform().Position());
    const Scene::Light* light = Scene::Light::Main(scene);
    _program.Set("uLightDirection", light != nullptr ? light->transform().Forward() : -Scene::Axis::Up);
    _program.Set("uLightColor",
                 light != nullptr ? Scene::Vector3(light->Color) * light->Intensity : Scene::Vector3(0.0f));
    _program.Set("uAmbient", Scene::Vector3(settings.Ambient));
    _program.Set("uFog", settings.Fog ? 1 : 0);
    _program.Set("uFogColor", Scene::Vector3(settings.FogColor));
    _program.Set("uFogRange",
                 Scene::Vector2(settings.FogStart, std::max(settings.FogEnd, settings.FogStart + 1e-3f)));
    _program.Set("uTexture", 0);
}

void SceneRenderer::DrawItem(const Item& item) {
    const Scene::Material& material = item.Renderer->Material;
    const Scene::Matrix4 model = item.Renderer->transform().LocalToWorldMatrix() *
                                 glm::scale(Scene::Matrix4(1.0f), MeshScale(item.Mesh));
    _program.Set("uModel", model);
    _program.Set("uNormalMatrix", NormalMatrix(model));
    _program.Set("uColor", material.Color);
    const unsigned texture = material.Texture.empty() ? 0 : _textures.Get(material.Texture);
    _program.Set("uTextured", texture != 0 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    MeshFor(item.Mesh).Draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

const GpuMesh& SceneRenderer::MeshFor(const Scene::Mesh& mesh) {
    const bool capsule = mesh.Primitive == Scene::PrimitiveType::Capsule;
    const float capShare = capsule ? Scene::MeshGeometry::CapsuleCapShare(mesh.Size) : 0.5f;
    const GeometryKey key{mesh.Primitive, static_cast<int>(std::lround(capShare * CapShareSteps))};
    std::unique_ptr<GpuMesh>& slot = _meshes[key];
    if (!slot) {
        slot = std::make_unique<GpuMesh>(
            Scene::MeshGeometry::Build(mesh.Primitive, static_cast<float>(std::get<1>(key)) / CapShareSteps));
    }
    return *slot;
}

} // namespace Platform::Render
