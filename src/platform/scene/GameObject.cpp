/*
 * Ties components to their object and carries activity and destruction down the object tree. The
 * tree itself lives in the Transforms, so parent and children are looked up through them. A change
 * of activity is worked out here, top down, and each component then decides whether it needs a
 * hook; destruction is only marked here.
 */
#include "platform/scene/GameObject.h"

#include "platform/common/Log.h"
#include "platform/scene/Scene.h"

#include <atomic>

namespace Platform::Scene {

namespace {

// Ids start at 1, and the atomic counter keeps them unique even if objects are made on several
// threads.
std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : _scene(&scene), _name(std::move(name)), _instanceId(NextInstanceId()), _transform(transform.get()) {
    // The Transform is linked by hand instead of through Attach, which makes it the first entry
    // without telling the scene of it here.
    _transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Ended first, so weak references to this object are already dead while its components'
    // destructors run.
    _life.End();
    // Newest first, so the Transform, which others may still point at, goes last.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        Log::Error("GameObject '" + _name + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    _layer = layer;
    // What queries see of the object depends on its layer: those who follow its pose hear of it too.
    _transform->TellListeners();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveState();
}

GameObject* GameObject::Parent() const {
    Transform* parent = _transform->Parent();
    return parent == nullptr ? nullptr : &parent->gameObject();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> children;
    children.reserve(_transform->ChildCount());
    for (Transform* child : _transform->Children()) {
        children.push_back(&child->gameObject());
    }
    return children;
}

void GameObject::SendTriggerEnter(Physics::Collider& other) {
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < _components.size() && !_destroyPending; ++i) {
        // Refers to the component itself, not the vector slot, so it stays valid if a handler's
        // AddComponent makes the vector grow.
        Component& component = *_components[i];
        if (component.IsActiveAndEnabled() && !component.IsDestroyed()) {
            component.RunTriggerEnter(other);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    // Told last, when the component already has its object and its place in the list, because
    // hooks may run from here.
    _scene->OnComponentAttached(attached);
}

// Relies on the parent's flag being up to date, hence the parent-first order. With an inactive
// parent, a child whose own flag is true still comes out inactive.
void GameObject::RefreshActiveState() {
    const GameObject* parent = Parent();
    const bool active = _activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    // Nothing changed here, so nothing below can change either and the walk stops.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    // By index, with the size read anew each pass, because a hook may add components.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RefreshEnabledState();
    }
    // A copy: OnEnable/OnDisable handlers may re-parent children.
    for (GameObject* child : Children()) {
        child->RefreshActiveState();
    }
}

// Sets flags only and calls no component hooks: OnDisable and OnDestroy wait for
// Component::RunDestroy. An object already marked is skipped together with its subtree.
void GameObject::MarkDestroyPending() {
    if (_destroyPending) {
        return;
    }
    _destroyPending = true;
    _scene->_roles.NoteDestroying();
    for (auto& component : _components) {
        component->_destroyPending = true;
    }
    for (GameObject* child : Children()) {
        child->MarkDestroyPending();
    }
}

} // namespace Platform::Scene
