#pragma once

#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Math.h"
#include "platform/scene/Mesh.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Platform::Scene {
class Camera;
class MeshRenderer;
class Scene;
} // namespace Platform::Scene

namespace Platform::Render {

// Draws the active MeshRenderer + MeshFilter objects of a scene through its main camera, lit by its first
// Light (plus ambient) and fogged as its Environment says, into the bound framebuffer. Without a usable
// camera only the background is cleared (and a warning logged once). Needs a current GL 3.3 context.
class SceneRenderer {
public:
    // Material textures come from `textures`, which must outlive the renderer.
    explicit SceneRenderer(TextureCache& textures);

    // Clears to the background and draws the scene for a viewport of `pixels`.
    void Draw(const Scene::Scene& scene, Scene::Vector2 pixels);

    // The view-projection of `camera` for a viewport of this aspect (width / height): left-handed,
    // looking along the camera's Forward, GL clip depth -1..1.
    static Scene::Matrix4 ViewProjection(const Scene::Camera& camera, float aspect);

private:
    struct Item {
        const Scene::MeshRenderer* Renderer;
        Scene::Mesh Mesh;
    };
    // Capsules of different proportions have different ends; everything else has one shape per kind.
    using GeometryKey = std::tuple<Scene::PrimitiveType, int>;

    void SetFrameUniforms(const Scene::Scene& scene, const Scene::Camera& camera, float aspect,
                          const Scene::RenderSettings& settings) const;
    void DrawItem(const Item& item);
    const GpuMesh& MeshFor(const Scene::Mesh& mesh);
    static std::vector<Item> Collect(const Scene::Scene& scene);

    ShaderProgram _program;
    TextureCache& _textures;
    std::map<GeometryKey, std::unique_ptr<GpuMesh>> _meshes;
    bool _warnedNoCamera = false;
};

} // namespace Platform::Render
