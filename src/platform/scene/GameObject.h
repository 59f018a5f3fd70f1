#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/scene/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform::Scene {

class GameObject;
using ObjectHandle = WeakRef<GameObject>;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int MapTiles = 8;
inline constexpr int Count = 32;
} // namespace Layers

// A named object of a Scene with a Transform and any number of components. Objects are owned by their
// Scene (Scene::CreateObject, Scene::Destroy); other code keeps ObjectHandles, which turn null once the
// object is really destroyed at the end of the frame.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // 0..31; other values are refused with a logged error.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // Unique within the process, never reused: a stable key for maps held by other subsystems.
    std::uint64_t InstanceId() const { return _instanceId; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Changes the own flag; every component whose "active and enabled" state changes with it, in this
    // object and below, gets OnEnable or OnDisable.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const;
    std::vector<GameObject*> Children() const;

    // True once Scene::Destroy was asked for this object or an ancestor; it stays in the scene,
    // without further updates, until the end of the frame.
    bool IsDestroyed() const { return _destroyPending; }

    std::weak_ptr<const void> Life() const { return _life.Watch(); }
    ObjectHandle Handle() { return MakeWeak(*this); }

    // Adds a component made from `args`. Awake (then OnEnable when active) runs before this returns,
    // unless the object is being made from a template, where they run once the whole tree exists.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_base_of_v<Transform, T>, "every object has exactly one Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.template NoteInheritedFrameCalls<T>();
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), not counting ones being destroyed.
    template <typename T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (!component->IsDestroyed()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }

    // Searches this object, then its descendants depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        // Straight over the transform's list: a search calls no handlers, so nothing re-parents meanwhile.
        for (const Transform* child : _transform->Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Searches this object, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Every component in the order added, the Transform first, including ones being destroyed.
    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < _components.size() ? _components[index].get() : nullptr;
    }

    // Delivers a trigger contact to every active and enabled component of this object. The physics
    // world calls it from its trigger step.
    void SendTriggerEnter(Physics::Collider& other);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy here and below after a change of the own flag or the parent.
    void RefreshActiveState();
    void MarkDestroyPending();
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        AppendComponents(found);
        for (const Transform* child : _transform->Children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }
    template <typename T> void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (!component->IsDestroyed()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = Layers::Default;
    std::uint64_t _instanceId;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    // Torn down and about to be freed, at the end of the destroy phase.
    bool _doomed = false;
    Transform* _transform;
    // The Transform is always the first entry.
    std::vector<std::unique_ptr<Component>> _components;
    LifeToken _life;
};

} // namespace Platform::Scene
