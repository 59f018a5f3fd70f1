/*
 * Gathers a scene's components of one type by walking its objects and testing each component. The
 * two public methods share that walk but fill separate lists, so asking for canvases leaves the
 * mesh renderers' list intact.
 */
#include "platform/render/SceneDrawables.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace Platform::Render {
namespace {

// The only place that walks every object; the scene's own per-kind lists replace it when they exist.
template <class T> void CollectAll(const Scene::Scene& scene, std::vector<T*>& into) {
    // Clearing a vector keeps its capacity, so later walks can reuse the storage.
    into.clear();
    for (Scene::GameObject* object : scene.AllObjects()) {
        for (std::size_t index = 0; index < object->ComponentCount(); ++index) {
            Scene::Component* component = object->GetComponentAt(index);
            if (component == nullptr || component->IsDestroyed()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component)) {
                into.push_back(typed);
            }
        }
    }
}

} // namespace

// The returned list is refilled by the next call of this method, so a caller must not keep
// iterating over it across that call.
const std::vector<Scene::MeshRenderer*>& SceneDrawables::MeshRenderers(const Scene::Scene& scene) {
    CollectAll(scene, _meshRenderers);
    return _meshRenderers;
}

const std::vector<UI::Canvas*>& SceneDrawables::Canvases(const Scene::Scene& scene) {
    CollectAll(scene, _canvases);
    return _canvases;
}

} // namespace Platform::Render
