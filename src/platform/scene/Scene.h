#pragma once

#include "platform/scene/Clock.h"
#include "platform/scene/FramePhase.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ITickable.h"
#include "platform/scene/QualitySettings.h"
#include "platform/scene/RoleLists.h"
#include "platform/scene/ShaderGlobals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform::Scene {

class RoutineScheduler;

// The world: owns every GameObject and runs the frame loop. Main thread only.
//
// RunFrame(delta) runs the FramePhase steps in order. In a phase, the scene's own work comes first, then
// the hooks added for that phase, in the order they were added. Objects and components made during a
// phase take part from the next phase that visits them; objects being destroyed take part in none.
//
// Update and LateUpdate each run over a list of the components that may have that call, in the order
// of their objects' creation (components of one object in the order added); a component leaves a list
// once it has shown, by reaching the call's empty default, that it does not have it.
class Scene {
public:
    using HookId = std::uint64_t;

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Every component still alive gets OnDisable and OnDestroy, then every object goes.
    ~Scene();

    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // For objects that need a derived Transform (layout rectangles of the UI).
    GameObject& CreateObject(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);

    // Deferred to the end of the frame: the object and its descendants stop taking part at once
    // (IsDestroyed() becomes true); at the end of the frame each component gets OnDisable (if enabled)
    // and OnDestroy once, and handles to them turn null. Destroying twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(const ObjectHandle& object);
    // Removes one component at the end of the frame. The Transform can't be removed.
    void Destroy(Component& component);

    void RunFrame(float deltaSeconds);
    bool InFrame() const { return _inFrame; }
    // The phase being run, meaningful only while InFrame().
    FramePhase CurrentPhase() const { return _phase; }

    const Clock& GetClock() const { return _clock; }

    // The values every material reads by name, and the drawing quality; the renderer follows both.
    ShaderGlobals& Globals() { return _globals; }
    const ShaderGlobals& Globals() const { return _globals; }
    QualitySettings& Quality() { return _quality; }
    const QualitySettings& Quality() const { return _quality; }

    // Ticked in phase Tick in registration order; the scene does not own them.
    void AddTickable(ITickable& tickable);
    void RemoveTickable(ITickable& tickable);

    // Runs `hook` every frame in `phase`, after the scene's own work of that phase.
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // Root objects and all objects, in creation order; objects being destroyed are included.
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // The first object with this name that is not being destroyed; nullptr when none.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;

    // The components of type T (or derived from it) in the order they were added, including ones that
    // are disabled or on inactive objects (check IsActiveAndEnabled()), excluding ones being destroyed.
    // The first call for a type walks the scene once; from then on the list follows additions and
    // destroys. The reference stays valid as long as the scene; don't add or destroy components while
    // walking it.
    template <class T> const std::vector<T*>& RoleList() const;

    RoutineScheduler& Routines() { return *_routines; }

    // While one of these lives, components added to objects get no Awake/OnEnable yet; they get them,
    // in the order they were added, when the outermost one ends. Template instantiation uses it so that
    // components see their field values and their whole tree in Awake.
    class DeferredAwake {
    public:
        explicit DeferredAwake(Scene& scene);
        DeferredAwake(const DeferredAwake&) = delete;
        DeferredAwake& operator=(const DeferredAwake&) = delete;
        ~DeferredAwake();

    private:
        Scene& _scene;
    };

    // Removes an object tree at once with no lifecycle calls. Only for undoing a half-made template
    // instance whose components have not been awoken; refuses anything else.
    void DiscardUnawoken(GameObject& root);

private:
    friend class GameObject;
    friend class Component;

    struct FrameHook {
        HookId Id;
        FramePhase Phase;
        std::function<void()> Callback;
    };

    void BeginPhase(FramePhase phase);
    void RunHooks(FramePhase phase);
    void RunTickables();
    void RunUpdates();
    void RunLateUpdates();
    // Starts the components that are due, then runs `step` on every started one of `list` ready this
    // frame; a component leaves the list once `withoutStep` tells it has no such call.
    void RunStartedComponents(void (Component::*step)(), std::vector<Component*>& list,
                              bool Component::*withoutStep);
    void StartPendingComponents();
    // Puts a component back into the queue of those waiting for Start, in the order of attachment.
    void QueueStart(Component& component);
    void RunDeferredDestroys();
    void QueueStrays();
    void TearDown(GameObject& root, std::vector<GameObject*>& doomed);
    void ReleaseDoomed(const std::vector<GameObject*>& doomed);
    static void Unlink(const std::vector<GameObject*>& objects);
    void OnComponentAttached(Component& component);
    std::uint64_t PhaseSerial() const { return _phaseSerial; }
    // Offers every live component to a new role list, in the order the components were added.
    void Scan(RoleListBase& list) const;
    void AddToUpdating(Component& component);
    void InsertUpdating(Component& component);
    static void InsertInObjectOrder(std::vector<Component*>& list, Component& component);
    // Lets go of components being destroyed (before their memory is freed).
    void DropDestroyedUpdating();
    void ReleaseRoles();

    Clock _clock;
    ShaderGlobals _globals;
    QualitySettings _quality;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<ObjectHandle> _destroyQueue;
    std::vector<WeakRef<Component>> _componentDestroyQueue;
    std::vector<ITickable*> _tickables;
    std::vector<FrameHook> _hooks;
    HookId _lastHookId = 0;
    int _deferredAwakeDepth = 0;
    std::vector<WeakRef<Component>> _pendingAwake;
    // Components waiting for Start, in the order they were attached. Those of hidden objects (a
    // character's tools) leave it until they are shown, so they cost nothing frame after frame.
    struct Unstarted {
        WeakRef<Component> Target;
        std::uint64_t AttachOrder = 0;
    };
    std::vector<Unstarted> _unstarted;
    std::uint64_t _phaseSerial = 0;
    std::uint64_t _lastAttach = 0;
    mutable RoleLists _roles;
    // The components Update runs over and those LateUpdate runs over (two lists, so that each walk
    // touches only what it calls), and the ones added while a walk runs (they join after it). Entries
    // let go during a walk are left null until a walk over their list drops them.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _updatingAdded;
    bool _walkingUpdates = false;
    FramePhase _phase = FramePhase::Input;
    bool _inFrame = false;
};

template <class T> const std::vector<T*>& Scene::RoleList() const {
    static_assert(std::is_base_of_v<Component, T>, "role lists hold components");
    RoleListBase* list = _roles.Find(typeid(T));
    if (list == nullptr) {
        auto made = std::make_unique<RoleListOf<T>>();
        Scan(*made);
        list = &_roles.Add(typeid(T), std::move(made));
    }
    _roles.Clean(*list);
    return static_cast<RoleListOf<T>*>(list)->Items;
}

// The first of `items` that `accept`s in the order of their objects' creation (components of one object
// in the order added): the one a walk over every object would have met first.
template <class T, class Accept> T* FirstInObjectOrder(const std::vector<T*>& items, Accept&& accept) {
    T* first = nullptr;
    for (T* item : items) {
        if (accept(*item) &&
            (first == nullptr || item->gameObject().InstanceId() < first->gameObject().InstanceId())) {
            first = item;
        }
    }
    return first;
}

} // namespace Platform::Scene
