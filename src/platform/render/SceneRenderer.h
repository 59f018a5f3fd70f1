#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneShader.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Math.h"
#include "platform/scene/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Platform::Scene {
class Camera;
class Scene;
} // namespace Platform::Scene

namespace Platform::Render {

class Frustum;

// What one SceneRenderer::Draw did.
struct SceneDrawStats {
    // Objects drawn, and objects skipped as wholly outside the camera's view.
    int Drawn = 0;
    int Culled = 0;
    int DrawCalls = 0;
    // Particles drawn, each a square facing the camera.
    int Particles = 0;
};

// Draws the active MeshRenderer + MeshFilter objects of a scene through its main camera, lit by its first
// Light (plus ambient) and fogged as its Environment says, into the bound framebuffer. Without a usable
// camera only the background is cleared (and a warning logged once). Objects wholly outside the camera's
// view are skipped; objects of one shape and texture are drawn by one instanced call, opaque ones first,
// then see-through ones from the farthest to the nearest. Needs a current GL 3.3 context.
class SceneRenderer {
public:
    // Material textures come from `textures`, which must outlive the renderer.
    explicit SceneRenderer(TextureCache& textures);

    // Clears to the background and draws the scene for a viewport of `pixels`.
    void Draw(const Scene::Scene& scene, Scene::Vector2 pixels);
    // Draws every active camera that has a target texture into that texture (without fog), which the
    // UI then finds under the target's name. Leaves no framebuffer bound; call it before Draw.
    void DrawTargets(const Scene::Scene& scene);

    const SceneDrawStats& LastFrame() const { return _stats; }

    // The view-projection of `camera` for a viewport of this aspect (width / height): left-handed,
    // looking along the camera's Forward, GL clip depth -1..1.
    static Scene::Matrix4 ViewProjection(const Scene::Camera& camera, float aspect);

private:
    // Capsules of different proportions have different ends; everything else has one shape per kind.
    using GeometryKey = std::tuple<Scene::PrimitiveType, int>;

    const Scene::Camera* UsableCamera(const Scene::Scene& scene);
    static void Clear(const Scene::RenderSettings& settings);
    void DrawThrough(const Scene::Scene& scene, const Scene::Camera& camera, Scene::Vector2 pixels,
                     const Scene::RenderSettings& settings);
    static FrameLighting LightingFor(const Scene::Scene& scene, const Scene::Camera& camera,
                                     const Scene::Matrix4& viewProjection,
                                     const Scene::RenderSettings& settings);
    // Fills the draw list with the visible meshes; Build is left to the caller, after the particles.
    void Collect(const Scene::Scene& scene, const Frustum& frustum, const Scene::Vector3& eye);
    void CollectParticles(const Scene::Scene& scene, const Scene::Camera& camera);
    void DrawBatches();
    const GpuMesh& MeshFor(const Scene::Mesh& mesh);

    SceneShader _shader;
    TextureCache& _textures;
    std::map<GeometryKey, std::unique_ptr<GpuMesh>> _meshes;
    std::map<std::string, RenderTexture, std::less<>> _renderTextures;
    DrawList _drawList;
    InstanceBuffer _instances;
    SceneDrawStats _stats;
    bool _warnedNoCamera = false;
};

} // namespace Platform::Render
