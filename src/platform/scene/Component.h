#pragma once

#include "platform/scene/WeakRef.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Platform::Physics {
class Collider;
}

namespace Platform::Scene {

class GameObject;
class Scene;
class Transform;

// A behaviour attached to a GameObject. The scene calls the lifecycle hooks on the main thread:
//   Awake        once, when the component is added (after the whole tree when made from a template);
//   OnEnable     whenever it becomes active and enabled (its object active in hierarchy, Enabled() true);
//   Start        once, before its first Update (or LateUpdate);
//   Update, LateUpdate   every frame while active and enabled;
//   OnDisable    whenever it stops being active and enabled, including just before it is destroyed;
//   OnDestroy    once, when it is really destroyed (end of frame);
//   OnTriggerEnter  when the physics world reports a trigger contact of its object.
// Components are made by GameObject::AddComponent; the constructor runs before the component is attached,
// so gameObject() is first usable in Awake. An exception thrown by a hook is logged and the frame goes on.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // False only between construction and AddComponent attaching it.
    bool HasGameObject() const { return _gameObject != nullptr; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in hierarchy (and not being destroyed).
    bool IsActiveAndEnabled() const { return _enabledInScene; }
    // True from the moment Scene::Destroy was asked for it (or its object).
    bool IsDestroyed() const { return _destroyPending; }

    // The type name used in logs; the demangled C++ name unless a component says otherwise.
    virtual std::string TypeName() const;

    std::weak_ptr<const void> Life() const { return _life.Watch(); }
    WeakRef<Component> Handle() { return MakeWeak(*this); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults also tell the scene the component has none, so it stops calling them; an
    // override never calls them.
    virtual void Update() { _defaultUpdate = true; }
    virtual void LateUpdate() { _defaultLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Physics::Collider& other) { (void)other; }

private:
    friend class GameObject;
    friend class Scene;

    // Calls OnEnable/OnDisable when the "active and enabled" state differs from the last one reported.
    void RefreshEnabledState();
    void RunAwake();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunTriggerEnter(Physics::Collider& other);
    void RunDestroy();
    bool ReadyForFrame(std::uint64_t phaseSerial) const;
    // Known to have neither Update nor LateUpdate of its own.
    bool WithoutFrameCalls() const { return _defaultUpdate && _defaultLateUpdate; }
    // Marks the frame calls T leaves as the empty defaults, as its declarations tell, before they ever
    // run: a component that never becomes active (a hidden tool) would otherwise stay in the scene's
    // updating list for good. An override that cannot be named from here (a protected one) is taken for
    // what it is, an override.
    void MarkWithoutFrameCalls() { _defaultUpdate = _defaultLateUpdate = true; }
    template <typename T> void NoteInheritedFrameCalls() {
        if constexpr (requires { &T::Update; }) {
            _defaultUpdate = _defaultUpdate || std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            _defaultLateUpdate =
                _defaultLateUpdate || std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        }
    }

    GameObject* _gameObject = nullptr;
    LifeToken _life;
    std::uint64_t _createdSerial = 0;
    // Scene-wide order of attachment.
    std::uint64_t _attachOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // In the scene's queue of components waiting for Start; one that is not active and enabled leaves
    // it and comes back when it is.
    bool _awaitingStart = false;
    bool _enabledInScene = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    bool _defaultUpdate = false;
    bool _defaultLateUpdate = false;
};

} // namespace Platform::Scene
