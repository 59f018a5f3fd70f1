/*
 * Draws a scene through its main camera, or through the cameras that name a target texture. Both
 * ways meet in DrawThrough, which collects visible meshes and particles into a draw list, groups
 * them into batches, sets up the shader and issues one instanced call per batch. The draw list,
 * instance buffer, meshes and textures are shared between passes, so one pass must finish before
 * the next starts. Draw resets the statistics, while DrawTargets adds to them.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/common/Log.h"
#include "platform/render/Frustum.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace Platform::Render {
namespace {

// Capsule cap shares are rounded to hundredths, so capsules of nearly the same shape use one mesh.
constexpr float CapShareSteps = 100.0f;

// Outward-facing triangles of the geometry appear clockwise on screen through the left-handed view, and
// the other way round through a mirroring model matrix. Open geometry shows both sides.
void UseFaceCulling(const BatchKey& key) {
    if (!key.Mesh->Closed()) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(key.Mirrored ? GL_CCW : GL_CW);
}

// These limits keep the projection finite: a zero field of view, a zero near distance or equal
// clip distances would lead to a division by zero. A NaN fails the comparisons and is refused as
// well.
bool Usable(const Scene::Camera& camera) {
    return camera.FieldOfView > 0.0f && camera.FieldOfView < 180.0f && camera.NearClip > 0.0f &&
           camera.FarClip > camera.NearClip;
}

// The size becomes a scale on a unit primitive. For a plane of size (10, 0, 20) this gives (10, 1,
// 20); keeping the zero would make the model matrix singular.
Scene::Vector3 MeshScale(const Scene::Mesh& mesh) {
    // A plane is flat in y whatever size the template gives it.
    return mesh.Primitive == Scene::PrimitiveType::Plane ? Scene::Vector3(mesh.Size.x, 1.0f, mesh.Size.z)
                                                         : mesh.Size;
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : _textures(textures) {}

Scene::Matrix4 SceneRenderer::ViewProjection(const Scene::Camera& camera, float aspect) {
    const Scene::Transform& eye = camera.transform();
    // Only position and rotation go in, so a scale on the camera's object does not distort the
    // view.
    const Scene::Matrix4 cameraToWorld =
        glm::translate(Scene::Matrix4(1.0f), eye.Position()) * glm::mat4_cast(eye.Rotation());
    // The NO variant gives a depth range of -1 to 1, which is what Frustum's planes assume.
    const Scene::Matrix4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.FieldOfView), aspect, camera.NearClip, camera.FarClip);
    return projection * glm::inverse(cameraToWorld);
}

void SceneRenderer::Draw(const Scene::Scene& scene, Scene::Vector2 pixels) {
    _stats = {};
    const Scene::RenderSettings settings = Scene::Environment::Current(scene);
    const Scene::Camera* camera = UsableCamera(scene);
    if (camera == nullptr) {
        // Without a camera the target is still cleared, so the previous picture does not remain.
        Clear(settings);
        return;
    }
    DrawThrough(scene, *camera, pixels, settings);
}

void SceneRenderer::DrawTargets(const Scene::Scene& scene) {
    Scene::RenderSettings settings = Scene::Environment::Current(scene);
    // Target cameras look from high above (a minimap): the fog that closes the player's view would
    // hide their ground.
    settings.Fog = false;
    for (const Scene::Camera* camera : scene.RoleList<Scene::Camera>()) {
        if (camera->TargetTexture.empty() || !camera->IsActiveAndEnabled() || !Usable(*camera)) {
            continue;
        }
        // The first use of a name creates its entry. Cameras that share a name draw into the same
        // texture, and since each pass clears it, the last one's picture stays.
        RenderTexture& target = _renderTextures[camera->TargetTexture];
        // A size of zero or less is raised to 1, because a framebuffer needs at least one pixel.
        const int size = std::max(camera->TargetSize, 1);
        target.Begin(size);
        DrawThrough(scene, *camera, Scene::Vector2(static_cast<float>(size)), settings);
        target.End();
        // Registered after each pass, because Begin makes a new GL texture when the size changes
        // and the old name is then no longer valid.
        _textures.SetExternal(camera->TargetTexture, target.Texture());
    }
}

void SceneRenderer::Clear(const Scene::RenderSettings& settings) {
    glClearColor(settings.Background.r, settings.Background.g, settings.Background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::DrawThrough(const Scene::Scene& scene, const Scene::Camera& camera, Scene::Vector2 pixels,
                                const Scene::RenderSettings& settings) {
    Clear(settings);
    const Scene::Matrix4 viewProjection =
        ViewProjection(camera, pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f);
    Collect(scene, Frustum(viewProjection), camera.transform().Position());
    CollectParticles(scene, camera);
    // Both collectors must have finished before the batches are built, and DrawBatches reads the
    // result.
    _drawList.Build();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _textures.SetSizeLimit(scene.Quality().TextureLimit);
    _shader.Begin(LightingFor(scene, camera, viewProjection, settings));
    _shader.SetGlobals(scene.Globals());
    DrawBatches();
    // Depth testing, culling, winding and the program go back to GL's defaults, so drawing that
    // follows does not inherit the last batch's settings.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
}

const Scene::Camera* SceneRenderer::UsableCamera(const Scene::Scene& scene) {
    const Scene::Camera* camera = Scene::Camera::Main(scene);
    if (camera != nullptr && Usable(*camera)) {
        // A usable camera rearms the warning, so it is logged once for each spell without one and
        // not every frame.
        _warnedNoCamera = false;
        return camera;
    }
    if (!std::exchange(_warnedNoCamera, true)) {
        Log::Warning(camera == nullptr
                         ? "SceneRenderer: the scene has no active camera; only the background is drawn"
                         : "SceneRenderer: camera '" + camera->gameObject().Name() +
                               "' needs a field of view in (0, 180) and 0 < near < far; only the "
                               "background is drawn");
    }
    return nullptr;
}

FrameLighting SceneRenderer::LightingFor(const Scene::Scene& scene, const Scene::Camera& camera,
                                         const Scene::Matrix4& viewProjection,
                                         const Scene::RenderSettings& settings) {
    const Scene::Light* light = Scene::Light::Main(scene);
    FrameLighting lighting;
    lighting.ViewProjection = viewProjection;
    lighting.CameraPosition = camera.transform().Position();
    // With no light the direction points straight down, which keeps it a valid unit vector, and
    // the black colour below removes its contribution.
    lighting.LightDirection = light != nullptr ? light->transform().Forward() : -Scene::Axis::Up;
    lighting.LightColor =
        light != nullptr ? Scene::Vector3(light->Color) * light->Intensity : Scene::Vector3(0.0f);
    lighting.AmbientSky = Scene::Vector3(settings.Ambient);
    // Without gradient ambient, the sky, equator and ground all get the same colour, so the
    // shader's inputs are filled either way.
    lighting.AmbientEquator =
        settings.GradientAmbient ? Scene::Vector3(settings.AmbientEquator) : lighting.AmbientSky;
    lighting.AmbientGround =
        settings.GradientAmbient ? Scene::Vector3(settings.AmbientGround) : lighting.AmbientSky;
    lighting.Fog = settings.Fog;
    lighting.FogColor = Scene::Vector3(settings.FogColor);
    // The end is pushed past the start so the range is not empty or reversed: a start of 50 with
    // an end of 20 becomes 50 to 50.001.
    lighting.FogRange = {settings.FogStart, std::max(settings.FogEnd, settings.FogStart + 1e-3f)};
    lighting.FogDensity = std::max(settings.FogDensity, 0.0f);
    lighting.Time = static_cast<float>(scene.GetClock().Time());
    return lighting;
}

void SceneRenderer::Collect(const Scene::Scene& scene, const Frustum& frustum, const Scene::Vector3& eye) {
    _drawList.Clear();
    for (const Scene::MeshRenderer* renderer : scene.RoleList<Scene::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        const auto* filter = renderer->gameObject().GetComponent<Scene::MeshFilter>();
        if (filter == nullptr) {
            continue;
        }
        // The mesh's size is applied first, in the object's own space, and the object's transform
        // after it.
        const Scene::Matrix4 model = renderer->transform().LocalToWorldMatrix() *
                                     glm::scale(Scene::Matrix4(1.0f), MeshScale(filter->Mesh));
        const WorldBox bounds = WorldBox::AroundUnitBox(model);
        // Culling comes before the texture and mesh lookups, so an object out of view does not
        // cause either to be fetched or built.
        if (!frustum.MayContain(bounds)) {
            ++_stats.Culled;
            continue;
        }
        const Scene::Material& material = renderer->Material;
        const unsigned texture = material.Texture.empty() ? 0 : _textures.Get(material.Texture);
        // A negative determinant means an odd number of mirrored axes: a scale of (-1, 1, 1)
        // reverses the winding, while (-1, -1, 1) is only a half turn.
        const bool mirrored = glm::determinant(Scene::Matrix3(model)) < 0.0f;
        // The key may hold the mesh's address because the cache owns meshes through unique_ptr, so
        // adding more entries does not move them.
        _drawList.Add({&MeshFor(filter->Mesh), texture, mirrored, material.Sway}, model, material.Color,
                      glm::distance(bounds.Centre, eye));
        ++_stats.Drawn;
    }
}

void SceneRenderer::CollectParticles(const Scene::Scene& scene, const Scene::Camera& camera) {
    const Scene::Vector3 eye = camera.transform().Position();
    // A plane lies in x-z facing up; turned a quarter about x it faces -z, and the camera's rotation
    // then turns it to face the camera: every particle is a square seen face on.
    const Scene::Matrix4 facing =
        glm::mat4_cast(camera.transform().Rotation() * Scene::Euler(-90.0f, 0.0f, 0.0f));
    // Particles share one unit plane and differ only in their instance data.
    const GpuMesh& quad = MeshFor({Scene::PrimitiveType::Plane, Scene::Vector3(1.0f)});
    for (const Scene::ParticleSystem* system : scene.RoleList<Scene::ParticleSystem>()) {
        if (!system->IsActiveAndEnabled()) {
            continue;
        }
        for (const Scene::ParticleSystem::Particle& particle : system->Particles()) {
            const float size = system->SizeOf(particle);
            // Read from the right: the plane is scaled in x and z while it still lies flat, then
            // turned to the camera, then moved into place.
            const Scene::Matrix4 model = glm::translate(Scene::Matrix4(1.0f), particle.Position) * facing *
                                         glm::scale(Scene::Matrix4(1.0f), Scene::Vector3(size, 1.0f, size));
            _drawList.Add({&quad, 0, false}, model, system->ColorOf(particle),
                          glm::distance(particle.Position, eye));
            ++_stats.Particles;
        }
    }
}

void SceneRenderer::DrawBatches() {
    // The instances of all batches go up together; each batch then selects its own range by First
    // and Count.
    _instances.Upload(_drawList.Instances());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : _drawList.Batches()) {
        UseFaceCulling(batch.Key);
        // Texture 0 stands for an untextured material, and the shader is told so because the bind
        // below then leaves no picture to sample.
        _shader.SetTextured(batch.Key.Texture != 0);
        _shader.SetSway(batch.Key.Sway);
        glBindTexture(GL_TEXTURE_2D, batch.Key.Texture);
        batch.Key.Mesh->DrawInstances(_instances, batch.First, batch.Count);
        ++_stats.DrawCalls;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

const GpuMesh& SceneRenderer::MeshFor(const Scene::Mesh& mesh) {
    const bool capsule = mesh.Primitive == Scene::PrimitiveType::Capsule;
    const float capShare = capsule ? Scene::MeshGeometry::CapsuleCapShare(mesh.Size) : 0.5f;
    // A share of 0.253 becomes key 25 and the mesh is built with 0.25, so the result does not
    // depend on which capsule came first. Other primitives use 0.5, giving them one entry each.
    const GeometryKey key{mesh.Primitive, static_cast<int>(std::lround(capShare * CapShareSteps))};
    std::unique_ptr<GpuMesh>& slot = _meshes[key];
    // If building throws, the entry stays null and the next request tries again.
    if (!slot) {
        // Every primitive but the plane is a closed solid whose triangles face outwards.
        slot = std::make_unique<GpuMesh>(
            Scene::MeshGeometry::Build(mesh.Primitive, static_cast<float>(std::get<1>(key)) / CapShareSteps),
            mesh.Primitive != Scene::PrimitiveType::Plane);
    }
    return *slot;
}

} // namespace Platform::Render
