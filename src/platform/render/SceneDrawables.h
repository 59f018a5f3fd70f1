#pragma once

#include <vector>

namespace Platform::Scene {
class MeshRenderer;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {
class Canvas;
}

namespace Platform::Render {

// Where the front end finds what it draws in a scene: the live components of one kind, in creation
// order, inactive and disabled ones included (callers check IsActiveAndEnabled).
class SceneDrawables {
public:
    const std::vector<Scene::MeshRenderer*>& MeshRenderers(const Scene::Scene& scene);
    const std::vector<UI::Canvas*>& Canvases(const Scene::Scene& scene);

private:
    // Filled by a walk over every object of the scene, into storage kept between frames.
    std::vector<Scene::MeshRenderer*> _meshRenderers;
    std::vector<UI::Canvas*> _canvases;
};

} // namespace Platform::Render
